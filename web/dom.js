// The page's own pieces of a window, shared by its screens, boxes and
// dialogs.

// A node of `tag` with its class, put last in `parent` when given.
export function make(tag, className, parent) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (parent) parent.appendChild(node);
  return node;
}

// A window's frame (a dialog, unless told otherwise) with its title bar and
// caption, which names it for a screen reader; with `onClose`, the bar's
// close control too. Returns the frame and the bar.
export function framed({tag = 'dialog', className, parent, caption, id, onClose}) {
  const frame = make(tag, className, parent);
  const bar = make('header', 'titlebar', frame);
  const heading = make('h1', 'caption', bar);
  heading.id = id;
  heading.textContent = caption;
  frame.setAttribute('aria-labelledby', id);
  if (onClose) {
    const close = make('button', 'close', bar);
    close.type = 'button';
    close.textContent = '\u00d7';
    close.title = 'Close';
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', onClose);
  }
  return {frame, bar};
}
