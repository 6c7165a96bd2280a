// The explanations (tooltips) of the game's headings, values, pictures and
// commands where a pointer cannot hover: a tap on a heading, a value or a
// picture shows its explanation in a bubble beside it, and so does a long
// press on a command (a tap presses it). A mouse keeps the browser's own
// tooltips (the title); the bubble goes at the next tap or key.

const LONG_PRESS_MS = 500;

export class Tips {
  constructor() {
    this.bubble = document.createElement('div');
    this.bubble.className = 'tip';
    this.bubble.id = 'tip';
    this.bubble.setAttribute('role', 'tooltip');
    this.bubble.hidden = true;
    this.pressed = null; // the long press under way: {target, timer}
    this.swallowClick = false;
    document.addEventListener('pointerdown', (e) => this.onDown(e), true);
    document.addEventListener('pointerup', () => this.endPress(), true);
    document.addEventListener('pointercancel', () => this.endPress(), true);
    document.addEventListener('click', (e) => this.onClick(e), true);
    document.addEventListener('keydown', () => this.hide(), true);
    // A touch's long press opens no menu of the browser's over a command.
    document.addEventListener('contextmenu', (e) => {
      if (e.target.closest && e.target.closest('[data-tip]')) e.preventDefault();
    });
  }

  static tipOf(target) {
    const node = target && target.closest ? target.closest('[data-tip]') : null;
    return node && node.dataset.tip ? node : null;
  }

  onDown(event) {
    if (!this.bubble.hidden && !this.bubble.contains(event.target)) this.hide();
    this.swallowClick = false;
    const node = Tips.tipOf(event.target);
    if (!node || event.pointerType === 'mouse' || !node.matches('button, [data-press]')) return;
    this.endPress();
    this.pressed = {
      node,
      timer: setTimeout(() => {
        this.pressed = null;
        this.swallowClick = true; // the finger's lifting is no press
        this.show(node);
      }, LONG_PRESS_MS),
    };
  }

  endPress() {
    if (!this.pressed) return;
    clearTimeout(this.pressed.timer);
    this.pressed = null;
  }

  onClick(event) {
    if (this.swallowClick) {
      this.swallowClick = false;
      event.preventDefault();
      event.stopImmediatePropagation();
      return;
    }
    const node = Tips.tipOf(event.target);
    const touch = event.pointerType ? event.pointerType !== 'mouse' : false;
    // A box takes the tap for typing (its heading explains it), and a
    // heading's click handed on to its box shows nothing more.
    if (!node || !touch || node.matches('button, [data-press], input, select, textarea')) return;
    this.show(node);
  }

  // The bubble under the node (above it when there is no room below),
  // inside the screen.
  show(node) {
    const window = node.closest('dialog, .panel') || document.body;
    if (this.bubble.parentNode !== window) window.appendChild(this.bubble);
    this.bubble.textContent = node.dataset.tip;
    this.bubble.hidden = false;
    const at = node.getBoundingClientRect();
    const size = this.bubble.getBoundingClientRect();
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const left = Math.max(4, Math.min(at.left, width - size.width - 4));
    let top = at.bottom + 6;
    if (top + size.height > height - 4) top = Math.max(4, at.top - size.height - 6);
    this.bubble.style.left = `${left}px`;
    this.bubble.style.top = `${top}px`;
  }

  hide() {
    this.bubble.hidden = true;
  }
}
