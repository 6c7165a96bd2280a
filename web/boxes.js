// The game's boxes as the browser's modal dialogs: a message with OK, a
// question with Yes and No, an input box, a longer text to read with
// Close, and the file boxes of SAVE, OPEN, SCENARIO and the career card.
// A box stays in front of every screen until it is answered (the top
// layer; everything under it out of reach); the answer goes back to the
// handler that asked, which then goes on.
import {framed, make} from './dom.js';

function button(parent, caption, onClick) {
  const b = make('button', 'command', parent);
  b.type = 'button';
  b.textContent = caption;
  b.addEventListener('click', onClick);
  return b;
}

// "*.SCR" -> ".scr,.SCR": a picked file's name may have either case.
function accepted(pattern) {
  const ending = pattern.replace(/^\*/, '');
  return [...new Set([ending.toLowerCase(), ending.toUpperCase()])].join(',');
}

export class Boxes {
  // files: {upload(name, bytes) -> path}
  constructor(root, files) {
    this.root = root;
    this.files = files;
    this.open = [];
  }

  // Shows `box` ({kind, title, ...} as the game asks) and calls
  // answer(value, text) once: value 1 for OK, Yes or a file, 0 for No or
  // Cancel.
  show(box, answer) {
    const captionId = `box-${this.open.length}-caption`;
    const {frame} = framed({
      className: `window box ${box.kind}`,
      parent: this.root,
      caption: box.title,
      id: captionId,
    });
    if (box.kind === 'message') frame.setAttribute('role', 'alertdialog');
    const body = make('div', 'body', frame);
    const buttons = make('div', 'buttons', frame);
    make('span', 'stretch', buttons);
    this.open.push(frame);

    let answered = false;
    const finish = (value, text) => {
      if (answered) return;
      answered = true;
      frame.close();
      frame.remove();
      this.open.splice(this.open.indexOf(frame), 1);
      answer(value, text);
    };
    // Only the box's own buttons and keys answer it: the browser's own
    // Escape would close it unanswered.
    frame.addEventListener('cancel', (event) => event.preventDefault());
    frame.addEventListener('close', () => {
      if (!answered && frame.isConnected && !frame.open) frame.showModal();
    });
    const keys = {Enter: null, Escape: null};
    frame.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') event.preventDefault();
      const act = keys[event.key];
      if (!act || (event.key === 'Enter' && event.target.tagName === 'BUTTON')) return;
      event.preventDefault();
      event.stopPropagation();
      act();
    });

    let first;
    switch (box.kind) {
      case 'message': {
        if (box.icon === 'error') make('span', 'icon-error', body).setAttribute('aria-hidden', 'true');
        make('p', 'text', body).textContent = box.text;
        first = button(buttons, 'OK', () => finish(1));
        keys.Escape = () => finish(1);
        break;
      }
      case 'question': {
        make('p', 'text', body).textContent = box.text;
        first = button(buttons, 'Yes', () => finish(1));
        button(buttons, 'No', () => finish(0));
        keys.Escape = () => finish(0);
        break;
      }
      case 'input': {
        const label = make('label', 'text', body);
        label.textContent = box.prompt;
        const input = make('input', 'entry', body);
        input.type = 'text';
        input.id = `box-${this.open.length}-input`;
        label.htmlFor = input.id;
        const ok = () => finish(1, input.value);
        button(buttons, 'OK', ok);
        button(buttons, 'Cancel', () => finish(0));
        keys.Enter = ok;
        keys.Escape = () => finish(0);
        first = input;
        break;
      }
      case 'text': {
        // A longer text to read (the help): it scrolls inside the box, by
        // the keyboard too.
        const page = make('div', 'long-text', body);
        page.textContent = box.text.replace(/\r\n/g, '\n');
        page.tabIndex = 0;
        page.setAttribute('role', 'document');
        page.setAttribute('aria-labelledby', captionId);
        button(buttons, 'Close', () => finish(1));
        keys.Escape = () => finish(1);
        first = page;
        break;
      }
      case 'file':
        first = box.mode === 'save' ? this.saveBox(box, body, buttons, keys, finish) : this.openBox(box, body, buttons, keys, finish);
        break;
      default:
        finish(0);
        return;
    }
    frame.showModal();
    first.focus();
  }

  // Puts the open boxes back over a screen that came up under them, the
  // newest on top, with the keyboard in it.
  raise() {
    if (!this.open.length) return;
    const front = this.open[this.open.length - 1];
    const focused = front.contains(document.activeElement) ? document.activeElement : null;
    for (const frame of this.open) {
      frame.close();
      frame.showModal();
    }
    if (focused) focused.focus();
  }

  // SAVE: the name the browser downloads the player under.
  saveBox(box, body, buttons, keys, finish) {
    const label = make('label', 'text', body);
    label.textContent = 'File name:';
    const name = make('input', 'entry', body);
    name.type = 'text';
    name.id = 'save-name';
    name.value = box.pattern.replace(/^\*/, 'player');
    label.htmlFor = name.id;
    make('p', 'hint', body).textContent = `Files of type: ${box.pattern}. The browser keeps the file where it keeps downloads.`;
    const save = () => {
      const chosen = name.value.trim().replace(/[/\\]/g, '_');
      if (chosen) finish(1, box.folder + chosen);
    };
    const saveButton = button(buttons, 'Save', save);
    button(buttons, 'Cancel', () => finish(0));
    name.addEventListener('input', () => (saveButton.disabled = !name.value.trim()));
    keys.Enter = save;
    keys.Escape = () => finish(0);
    return name;
  }

  // OPEN and SCENARIO: a file of the person's, read into the game's files.
  openBox(box, body, buttons, keys, finish) {
    const label = make('label', 'text', body);
    label.textContent = `Choose a file (${box.pattern}):`;
    const picker = make('input', 'file', body);
    picker.type = 'file';
    picker.accept = accepted(box.pattern);
    picker.id = 'open-file';
    label.htmlFor = picker.id;
    const open = async () => {
      const file = picker.files[0];
      if (!file) return;
      openButton.disabled = true;
      const bytes = new Uint8Array(await file.arrayBuffer());
      finish(1, this.files.upload(file.name, bytes));
    };
    const openButton = button(buttons, 'Open', open);
    openButton.disabled = true;
    button(buttons, 'Cancel', () => finish(0));
    picker.addEventListener('change', () => (openButton.disabled = !picker.files.length));
    keys.Escape = () => finish(0);
    return picker;
  }
}
