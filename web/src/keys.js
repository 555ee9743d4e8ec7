// The desktop's short-cuts, for whichever view the page shows: a button's
// data-key names its key, which its tool tip shows and which presses it.
// Only keys the browser lets a page have are given (Ctrl+N, for one, it
// keeps); the page takes the reload keys it uses (F5, Ctrl+R, Ctrl+Shift+R)
// before the browser sees them.

import { $, page } from './dom.js';

function keyName(event) {
  const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  return `${event.ctrlKey || event.metaKey ? 'Ctrl+' : ''}${event.altKey ? 'Alt+' : ''}${event.shiftKey ? 'Shift+' : ''}${key}`;
}

function onKey(event) {
  // A dialog's keys are its own.
  if (document.querySelector('dialog[open]')) return;
  const key = keyName(event);
  const pane = $(page.simulatorShown ? 'simulatorPane' : 'editorPane');
  const button = Array.from(pane.querySelectorAll('button[data-key]')).find((b) => b.dataset.key === key);
  if (!button) return;
  event.preventDefault();
  event.stopPropagation();
  button.click();
}

export function listenToKeys() {
  document.addEventListener('keydown', onKey, true);
}
