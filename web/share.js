// A career shared as a link: the address of the page with the career's
// whole journal in its fragment (never sent to a server), compressed. A
// friend who opens it has the career's journal put into a data folder of
// its own (his own career and record book are left as they are), and the
// start panel's CONTINUE takes the career up exactly where it stood, by the
// game's own way of taking a kept career up: its journal played again from
// the seed, press for press, box for box. Opening the same link again goes
// on from where the friend left it.
//
// A bare ?seed=N shares less: the same new player, no more, since the
// game's rules draw as the clock goes and the same presses at other
// moments play otherwise.
import {framed, make} from './dom.js';

const KEY = 'career';
const LARGEST = 16 << 20; // no journal comes near it; a link that does is refused

function toBase64Url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(plain.length);
  for (let i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
  return bytes;
}

async function squeezed(bytes, stream) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    size += value.length;
    if (size > LARGEST) {
      reader.cancel();
      throw new Error('the shared career is larger than any journal');
    }
    parts.push(value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

export const canShare = () => typeof CompressionStream !== 'undefined';

export async function careerLink(journal) {
  const data = toBase64Url(await squeezed(journal, new CompressionStream('deflate-raw')));
  return `${location.origin}${location.pathname}#${KEY}=${data}`;
}

// Two 32-bit FNV-1a digests: a name for the shared career's folder.
function digest(bytes) {
  let a = 0x811c9dc5;
  let b = 0x01000193 ^ bytes.length;
  for (const byte of bytes) {
    a = Math.imul(a ^ byte, 0x01000193) >>> 0;
    b = Math.imul(b ^ byte, 0x01000193 ^ 0x5bd1e995) >>> 0;
  }
  return a.toString(16).padStart(8, '0') + b.toString(16).padStart(8, '0');
}

// The career a link carries: {journal, home} (the data folder's home of
// its own), or null for an address without one. Throws for a link that is
// cut short or not a career's.
export async function sharedCareer() {
  const found = new RegExp(`^#${KEY}=([A-Za-z0-9_-]+)$`).exec(location.hash);
  if (!found || typeof DecompressionStream === 'undefined') return null;
  const journal = await squeezed(fromBase64Url(found[1]), new DecompressionStream('deflate-raw'));
  return {journal, home: `/shared/${digest(journal)}`};
}

// The page's own box: the link, to copy or hand to another app.
export function showShareBox(root, link, done) {
  const {frame} = framed({
    className: 'window box share',
    parent: root,
    caption: 'Share this career',
    id: 'share-caption',
  });
  const body = make('div', 'body', frame);
  const text = make('p', 'text', body);
  text.textContent =
    'Whoever opens this link takes your career up where it stands now and plays on from there, ' +
    'in a place of its own: a career of theirs is left as it is. The link holds every step of your ' +
    'career, what you typed in the game (the mail forms too) included. A bare ?seed=N after the ' +
    "page's address shares less: the same new player, no more.";
  const label = make('label', 'text', body);
  label.textContent = 'Link:';
  const field = make('input', 'entry', body);
  field.type = 'text';
  field.readOnly = true;
  field.id = 'share-link';
  field.value = link;
  label.htmlFor = field.id;
  const note = make('p', 'hint', body);
  note.setAttribute('role', 'status');
  const buttons = make('div', 'buttons', frame);
  make('span', 'stretch', buttons);
  const add = (caption, act) => {
    const b = make('button', 'command', buttons);
    b.type = 'button';
    b.textContent = caption;
    b.addEventListener('click', act);
    return b;
  };
  const close = () => {
    frame.close();
    frame.remove();
    done();
  };
  add('Copy link', async () => {
    field.select();
    try {
      await navigator.clipboard.writeText(link);
      note.textContent = 'The link is copied.';
    } catch (e) {
      note.textContent = 'Select the link and copy it.';
    }
  });
  if (navigator.share) add('Share\u2026', () => navigator.share({title: 'Willowtide', url: link}).catch(() => {}));
  add('Close', close);
  frame.addEventListener('cancel', (event) => {
    event.preventDefault();
    close();
  });
  frame.showModal();
  field.focus();
  field.select();
}
