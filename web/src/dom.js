// What every part of the page shares: its state, the element look-up, hex
// digits, the texts in the chosen language and the message box.

import { caption, fill, pageText } from './texts.js';

export const $ = (id) => document.getElementById(id);
export const hex = (value, digits) => value.toString(16).toUpperCase().padStart(digits, '0');

export const kEncodingWindows1254 = 0;

export const page = {
  language: navigator.language?.toLowerCase().startsWith('tr') ? 'tr' : 'en',
  facts: null,  // the core's tables and addresses (stops.js), once the worker is up
  fileName: '',
  fileHandle: null,
  encoding: kEncodingWindows1254,
  modified: false,
  errors: [],
  simulatorShown: false,
  assembling: false,
  running: false,
  animated: false,  // the run going on shows every instruction
  lineToAddress: new Map(),
  addressToLine: new Map(),
  breakpointLines: [],
  startAddress: 0,
  state: null,
  // The last values a stop changed, with their old values: register id,
  // flag bit and address to the value before.
  changes: { registers: new Map(), flags: new Map(), bytes: new Map() },
  switches: 0,
  finishedRuns: 0,  // commands, steps and runs that have ended
};

export const t = (context, source) => caption(page.language, context, source);
export const p = (key) => pageText(page.language, key);
export { fill };

// Shows text with the given buttons ({ value, label }); resolves with the
// value of the button pressed, or 'cancel' when the box is closed otherwise.
export function showMessage(text, buttons = [{ value: 'ok', label: p('ok') }]) {
  const box = $('messageBox');
  $('messageText').textContent = text;
  const row = $('messageButtons');
  row.replaceChildren(
    ...buttons.map(({ value, label }) => {
      const button = document.createElement('button');
      button.value = value;
      button.textContent = label;
      return button;
    }),
  );
  return new Promise((resolve) => {
    box.onclose = () => resolve(box.returnValue || 'cancel');
    box.returnValue = '';
    if (box.open) box.close();
    box.showModal();
    row.firstChild?.focus();
  });
}

// A short note under the tool bar that goes by itself, as the window's
// status bar notes do.
let noteTimer = 0;
export function showNote(text) {
  const note = $('note');
  note.textContent = text;
  clearTimeout(noteTimer);
  noteTimer = setTimeout(() => {
    note.textContent = '';
  }, 8000);
}
