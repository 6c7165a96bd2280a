// The game's boxes as in-page dialogs: a message with OK, a question with
// Yes and No, an input box, a longer text to read with Close, and the file
// boxes of SAVE, OPEN, SCENARIO and the career card.
// A box stays in front of every screen until it is answered; the answer
// goes back to the handler that asked, which then goes on.

function make(tag, className, parent) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (parent) parent.appendChild(node);
  return node;
}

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
    const layer = make('div', 'layer box-layer', this.root);
    const frame = make('section', `window box ${box.kind}`, layer);
    frame.setAttribute('role', box.kind === 'message' ? 'alertdialog' : 'dialog');
    frame.setAttribute('aria-modal', 'true');
    const bar = make('header', 'titlebar', frame);
    const caption = make('h1', 'caption', bar);
    caption.textContent = box.title;
    caption.id = `box-${this.open.length}-caption`;
    frame.setAttribute('aria-labelledby', caption.id);
    const body = make('div', 'body', frame);
    const buttons = make('div', 'buttons', frame);
    make('span', 'stretch', buttons);
    this.open.forEach((other) => (other.inert = true));
    this.open.push(layer);

    let answered = false;
    const finish = (value, text) => {
      if (answered) return;
      answered = true;
      layer.remove();
      this.open.pop();
      const below = this.open[this.open.length - 1];
      if (below) below.inert = false;
      answer(value, text);
    };
    const keys = {Enter: null, Escape: null};
    frame.addEventListener('keydown', (event) => {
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
        page.setAttribute('aria-labelledby', caption.id);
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
    first.focus();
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
