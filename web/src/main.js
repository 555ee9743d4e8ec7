// The Korvel page: the editor and the simulator of the desktop edition, with
// the machine and the assembler running in a Web Worker (worker.js) on the
// same core the desktop uses.

import { indentUnit } from '@codemirror/language';
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration,
  EditorView,
  drawSelection,
  highlightActiveLine,
  highlightActiveLineGutter,
  keymap,
  lineNumbers,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, insertNewline } from '@codemirror/commands';
import workerSource from 'korvel:worker';
import examples from 'korvel:examples';
import { korvelSyntax } from './syntax.js';
import { caption, desktopText, fill, pageText } from './texts.js';

const $ = (id) => document.getElementById(id);
const hex = (value, digits) => value.toString(16).toUpperCase().padStart(digits, '0');
const kMaxFileBytes = 16 * 1024 * 1024;
// Register ids of the core, in the order of the register grid.
const kRegisterNames = ['A', 'B', 'C', 'D', 'SK', 'YG', 'PS', 'DK'];
const kRegisterIds = [0, 1, 3, 4, 7, 8, 9, 6];
const kRegisterDigits = [2, 2, 2, 2, 4, 4, 4, 2];
const kFlagNames = ['K', 'T', 'S', 'N', 'Y', 'E'];  // DK bits 5 to 0
const kEncodingWindows1254 = 0;

const page = {
  language: navigator.language?.toLowerCase().startsWith('tr') ? 'tr' : 'en',
  fileName: '',
  fileHandle: null,
  encoding: kEncodingWindows1254,
  modified: false,
  errors: [],
  simulatorShown: false,
  assembling: false,
  running: false,
  lineToAddress: new Map(),
  addressToLine: new Map(),
  breakpoints: new Set(),
  startAddress: 0,
  state: null,
  switches: 0,
  finishedRuns: 0,  // runs and steps that have ended
};

// ---------------------------------------------------------------------------
// The worker
// ---------------------------------------------------------------------------

let worker = null;
let nextRequest = 1;
const answers = new Map();

function startWorker() {
  try {
    worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })));
  } catch (error) {
    showMessage(fill(pageText(page.language, 'noWorker'), String(error.message ?? error)));
    return;
  }
  worker.onmessage = (event) => onWorkerMessage(event.data);
  worker.onerror = (event) => showMessage(fill(pageText(page.language, 'noWorker'), event.message ?? ''));
}

function send(message, transfer) {
  worker?.postMessage(message, transfer ?? []);
}

// A request that the worker answers with the same id.
function ask(message, transfer) {
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    answers.set(id, { resolve, reject });
    send({ ...message, id }, transfer);
  });
}

function onWorkerMessage(message) {
  switch (message.type) {
    case 'ready':
      document.body.dataset.ready = 'true';
      break;
    case 'assembled':
      onAssembled(message);
      break;
    case 'state':
      applyState(message.state);
      break;
    case 'finished':
      onFinished(message);
      break;
    case 'decoded':
    case 'encoded': {
      const answer = answers.get(message.id);
      answers.delete(message.id);
      answer?.resolve(message);
      break;
    }
    case 'failure': {
      const answer = answers.get(message.id);
      answers.delete(message.id);
      if (answer) answer.reject(new Error(message.message));
      else showMessage(message.message);
      if (message.request === 'assemble') setAssembling(false);
      if (page.running) onFinished({ reason: -1, error: '', state: page.state });
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Texts, language and captions
// ---------------------------------------------------------------------------

const t = (context, source) => caption(page.language, context, source);

// The desktop's caption: the file's name once there is one.
function editorCaption() {
  if (!page.fileName) return t('korvel::EditorWindow', 'Korvel Editor');
  return fill(t('korvel::EditorWindow', 'Korvel Editor - %1'), page.fileName);
}

function updateTitle() {
  const text = page.simulatorShown ? t('korvel::SimulatorWindow', 'Korvel Simulation') : editorCaption();
  $('title').textContent = text;
  document.title = text;
}

function applyLanguage() {
  document.documentElement.lang = page.language;
  $('language').value = page.language;
  for (const element of document.querySelectorAll('[data-t]')) {
    const [context, source] = element.dataset.t.split('|');
    element.textContent = t(context, source).trim();
  }
  for (const element of document.querySelectorAll('[data-p]')) {
    element.textContent = pageText(page.language, element.dataset.p);
  }
  for (const element of document.querySelectorAll('[data-key]')) {
    element.title = `${element.textContent} (${element.dataset.key})`;
  }
  buildRegisterHeadings();
  labelPia();
  updateTitle();
}

// Switches and LEDs are named by bit and port, as on the desktop.
function labelPia() {
  const label = (element, source) => {
    const text = t('korvel::SimulatorWindow', source).replace('%1', element.dataset.bit);
    element.title = text;
    element.setAttribute('aria-label', text);
  };
  for (const element of $('switches').querySelectorAll('.switch')) label(element, 'bit %1 of port A, $8080');
  for (const element of $('leds').querySelectorAll('.led')) label(element, 'bit %1 of port B, $8083');
}

// ---------------------------------------------------------------------------
// Message box
// ---------------------------------------------------------------------------

// Shows text with the given buttons ({ value, label }); resolves with the
// value of the button pressed, or 'cancel' when the box is closed otherwise.
function showMessage(text, buttons = [{ value: 'ok', label: pageText(page.language, 'ok') }]) {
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

// ---------------------------------------------------------------------------
// The editor
// ---------------------------------------------------------------------------

const setErrorMark = StateEffect.define();
// The red, bold line of the error chosen in the list.
const errorMarkField = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    marks = marks.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(setErrorMark)) continue;
      const line = effect.value;
      const doc = transaction.state.doc;
      marks =
        line < 0 || line >= doc.lines
          ? Decoration.none
          : Decoration.set([Decoration.line({ class: 'cm-error-line' }).range(doc.line(line + 1).from)]);
    }
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

function insertTabCharacter(view) {
  view.dispatch(view.state.replaceSelection('\t'), { scrollIntoView: true, userEvent: 'input.type' });
  return true;
}

const editor = new EditorView({
  parent: $('editor'),
  state: EditorState.create({
    doc: '',
    extensions: [
      lineNumbers(),
      EditorState.tabSize.of(8),
      highlightActiveLineGutter(),
      highlightActiveLine(),
      drawSelection(),
      history(),
      korvelSyntax,
      errorMarkField,
      // A line's first column decides whether it starts with a label, so
      // Enter never carries indentation over, and Tab types a tab character
      // (over any selection), as the desktop editor does. Indenting commands
      // indent by a tab too.
      indentUnit.of('\t'),
      keymap.of([
        { key: 'Enter', run: insertNewline, shift: insertNewline },
        { key: 'Tab', run: insertTabCharacter },
        ...defaultKeymap,
        ...historyKeymap,
      ]),
      EditorView.updateListener.of((update) => {
        if (update.docChanged) page.modified = true;
      }),
      // Any key takes the red mark of the chosen error away.
      EditorView.domEventHandlers({
        keydown: (event, view) => {
          if (view.state.field(errorMarkField).size) view.dispatch({ effects: setErrorMark.of(-1) });
          return false;
        },
      }),
      EditorView.contentAttributes.of({ 'aria-label': 'source', spellcheck: 'false' }),
    ],
  }),
});

// Replaces the text without an undo entry for the old one and clears the
// modified flag.
function loadText(text) {
  editor.dispatch({
    changes: { from: 0, to: editor.state.doc.length, insert: text },
    effects: setErrorMark.of(-1),
    selection: { anchor: 0 },
    scrollIntoView: true,
  });
  page.modified = false;
}

function sourceText() {
  return editor.state.doc.toString();
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// True when the bytes do not look like text: a NUL byte, or more than one
// control character in a hundred besides tab, line feed, form feed and
// carriage return.
function looksBinary(bytes) {
  let controls = 0;
  for (const byte of bytes) {
    if (byte === 0) return true;
    if (byte < 0x20 && byte !== 9 && byte !== 10 && byte !== 12 && byte !== 13) controls += 1;
  }
  return controls * 100 > bytes.length;
}

function cannotOpen(name, reason) {
  return showMessage(fill(t('korvel::EditorWindow', 'Cannot open file "%1". %2'), name, reason));
}

// Loads file bytes into the editor, as the desktop's Open: UTF-8 (with a
// mark, or valid and holding bytes of 0x80 and above) or else Windows-1254.
async function openBytes(name, bytes, handle = null) {
  if (bytes.length > kMaxFileBytes) return cannotOpen(name, pageText(page.language, 'tooLarge'));
  if (looksBinary(bytes)) return cannotOpen(name, pageText(page.language, 'notText'));
  const { text, encoding } = await ask({ type: 'decode', bytes });
  loadText(text);
  page.fileName = name;
  page.fileHandle = handle;
  page.encoding = encoding;
  updateTitle();
  hideErrorList();
  clearErrors();
  editor.focus();
  return undefined;
}

// The desktop's question before dropping a modified text. True: go on.
async function askToSave() {
  if (!page.modified) return true;
  const answer = await showMessage(t('korvel::EditorWindow', 'Should changes be saved?'), [
    { value: 'yes', label: pageText(page.language, 'yes') },
    { value: 'no', label: pageText(page.language, 'no') },
    { value: 'cancel', label: pageText(page.language, 'cancel') },
  ]);
  if (answer === 'yes') await save();
  return answer !== 'cancel';
}

async function newFile() {
  if (!(await askToSave())) return;
  loadText('');
  page.fileName = '';
  page.fileHandle = null;
  page.encoding = kEncodingWindows1254;
  updateTitle();
  hideErrorList();
  clearErrors();
}

async function openFile() {
  if (!(await askToSave())) return;
  if (window.showOpenFilePicker) {
    let handle;
    try {
      [handle] = await window.showOpenFilePicker({
        types: [{ description: t('korvel::EditorWindow', 'Example Kvl Files (*.kvl)'), accept: { 'text/plain': ['.kvl'] } }],
      });
    } catch {
      return;  // cancelled
    }
    const file = await handle.getFile();
    await readFile(file, handle);
    return;
  }
  $('fileInput').value = '';
  $('fileInput').click();
}

async function readFile(file, handle = null) {
  if (file.size > kMaxFileBytes) return cannotOpen(file.name, pageText(page.language, 'tooLarge'));
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return showMessage(fill(t('korvel::EditorWindow', 'Cannot read file "%1". %2'), file.name, error.message));
  }
  return openBytes(file.name, bytes, handle);
}

async function openExample(name) {
  if (!name || !(await askToSave())) return;
  const bytes = Uint8Array.from(atob(examples[name]), (c) => c.charCodeAt(0));
  await openBytes(name, bytes);
}

// The editor's lines with CR LF after each, in the file's encoding; the
// desktop's warning when Windows-1254 cannot hold a character. Null when the
// user cancelled.
async function encodeForSaving(name) {
  const lines = sourceText().split('\n');
  const text = lines.length === 1 && lines[0] === '' ? '' : `${lines.join('\r\n')}\r\n`;
  const { bytes, lossless } = await ask({ type: 'encode', text, encoding: page.encoding });
  if (!lossless) {
    const message = desktopText(
      page.language,
      'korvel::EditorWindow',
      'The text holds characters that the Turkish code page (Windows-1254) of "%1" cannot hold. They would be saved as "?".\n\nSave anyway?',
    );
    const answer = await showMessage(fill(message, name), [
      { value: 'save', label: t('korvel::EditorWindow', 'Save') },
      { value: 'cancel', label: pageText(page.language, 'cancel') },
    ]);
    if (answer !== 'save') return null;
  }
  return bytes;
}

async function writeTo(name, handle) {
  const bytes = await encodeForSaving(name);
  if (!bytes) return false;
  try {
    if (handle) {
      const writable = await handle.createWritable();
      await writable.write(bytes);
      await writable.close();
    } else {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }
  } catch (error) {
    await showMessage(fill(t('korvel::EditorWindow', 'Cannot save file "%1". %2'), name, error.message));
    return false;
  }
  page.modified = false;
  return true;
}

async function save() {
  if (!page.fileName) return saveAs();
  return writeTo(page.fileName, page.fileHandle);
}

async function saveAs() {
  let name = page.fileName || pageText(page.language, 'untitled');
  let handle = null;
  if (window.showSaveFilePicker) {
    try {
      handle = await window.showSaveFilePicker({
        suggestedName: name,
        types: [{ description: t('korvel::EditorWindow', 'Example Kvl Files (*.kvl)'), accept: { 'text/plain': ['.kvl'] } }],
      });
    } catch {
      return false;  // cancelled
    }
    name = handle.name;
  }
  if (!(await writeTo(name, handle))) return false;
  page.fileName = name;
  page.fileHandle = handle;
  updateTitle();
  return true;
}

// ---------------------------------------------------------------------------
// Assembling and the error list
// ---------------------------------------------------------------------------

function setAssembling(on) {
  page.assembling = on;
  $('assemble').disabled = on;
  document.body.classList.toggle('busy', on);
}

function assemble() {
  if (page.assembling || page.running) return;
  setAssembling(true);
  send({ type: 'assemble', text: sourceText() });
}

function clearErrors() {
  page.errors = [];
  $('errors').replaceChildren();
}

function showErrorList() {
  $('errors').hidden = false;
  $('toggleErrors').setAttribute('aria-pressed', 'true');
}

function hideErrorList() {
  editor.dispatch({ effects: setErrorMark.of(-1) });
  $('errors').hidden = true;
  $('toggleErrors').setAttribute('aria-pressed', 'false');
}

function showErrors(errors) {
  page.errors = errors;
  const items = errors.map((error, index) => {
    const item = document.createElement('li');
    item.textContent = error.message;
    item.tabIndex = 0;
    item.dataset.index = index;
    item.dataset.line = error.line + 1;
    return item;
  });
  $('errors').replaceChildren(...items);
  editor.dispatch({ effects: setErrorMark.of(-1) });
  showErrorList();
}

// Marks the error's line and puts the caret at its start.
function goToError(index) {
  const error = page.errors[index];
  if (!error) return;
  for (const item of $('errors').children) item.classList.toggle('selected', Number(item.dataset.index) === index);
  const doc = editor.state.doc;
  const line = doc.line(Math.min(error.line, doc.lines - 1) + 1);
  editor.dispatch({
    effects: [setErrorMark.of(line.number - 1), EditorView.scrollIntoView(line.from, { y: 'center' })],
    selection: { anchor: line.from },
  });
  editor.focus();
}

function onAssembled(message) {
  setAssembling(false);
  if (message.fatal) {
    showMessage(message.fatal);
    return;
  }
  if (message.errors.length) {
    showErrors(message.errors);
    return;
  }
  hideErrorList();
  clearErrors();
  page.lineToAddress = new Map();
  page.addressToLine = new Map();
  for (let i = 0; i < message.map.length; i += 2) {
    const [address, line] = [message.map[i], message.map[i + 1]];
    page.lineToAddress.set(line, address);
    if (!page.addressToLine.has(address)) page.addressToLine.set(address, line);
  }
  page.breakpoints.clear();
  listing.setState(EditorState.create({ doc: message.listing, extensions: listingExtensions }));
  page.state = message.state;
  page.startAddress = message.state.registers[6];
  showSimulator(true);
  applyState(message.state);
  const line = page.addressToLine.get(page.startAddress);
  if (line !== undefined) listing.dispatch({ selection: { anchor: listing.state.doc.line(line + 1).from } });
  updateListingMarks(true);
  listing.focus();
}

// ---------------------------------------------------------------------------
// The simulator: listing, grids, PIA
// ---------------------------------------------------------------------------

const setListingMarks = StateEffect.define();
// The current line (blue, bold) and the breakpoint lines (red, bold).
const listingMarksField = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    for (const effect of transaction.effects) {
      if (!effect.is(setListingMarks)) continue;
      const { current, breakpointLines } = effect.value;
      const doc = transaction.state.doc;
      const ranges = [];
      for (const line of new Set([...breakpointLines, current])) {
        if (line < 0 || line >= doc.lines) continue;
        const cls = line === current ? 'cm-current-line' : 'cm-breakpoint-line';
        ranges.push(Decoration.line({ class: cls }).range(doc.line(line + 1).from));
      }
      ranges.sort((a, b) => a.from - b.from);
      marks = Decoration.set(ranges);
    }
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

const listingExtensions = [
  EditorState.readOnly.of(true),
  drawSelection(),
  highlightActiveLine(),
  listingMarksField,
  EditorView.contentAttributes.of({ 'aria-label': 'listing' }),
];

const listing = new EditorView({
  parent: $('listing'),
  state: EditorState.create({ doc: '', extensions: listingExtensions }),
});

function caretLine() {
  const { state } = listing;
  return state.doc.lineAt(state.selection.main.head).number - 1;
}

function currentLine() {
  if (page.running || !page.state) return -1;
  return page.addressToLine.get(page.state.registers[6]) ?? -1;
}

function updateListingMarks(scroll = false) {
  const current = currentLine();
  const breakpointLines = [];
  for (const address of page.breakpoints) {
    const line = page.addressToLine.get(address);
    if (line !== undefined) breakpointLines.push(line);
  }
  const effects = [setListingMarks.of({ current, breakpointLines })];
  if (scroll && current >= 0 && current < listing.state.doc.lines) {
    effects.push(EditorView.scrollIntoView(listing.state.doc.line(current + 1).from, { y: 'nearest' }));
  }
  listing.dispatch({ effects });
}

function showSimulator(on) {
  page.simulatorShown = on;
  $('editorPane').hidden = on;
  $('simulatorPane').hidden = !on;
  updateTitle();
  (on ? listing : editor).focus();
}

function setMachineControls(enabled) {
  for (const id of ['firstState', 'breakpoint', 'step', 'run', 'runToCursor', 'goToYG']) $(id).disabled = !enabled;
  $('stop').disabled = enabled;
  for (const input of document.querySelectorAll('.grid input')) input.disabled = !enabled;
}

// The ASCII column as the desktop shows it: each byte as its Windows-1254
// character, and a centred dot for control codes and unassigned codes (read
// as C1 controls) and the invisible soft hyphen. A typed character is stored
// as its Windows-1254 byte, '?' when the code page cannot hold it.
const kUnprintableByte = '\u00b7';
const cp1254Characters = Array.from(new TextDecoder('windows-1254').decode(Uint8Array.from({ length: 256 }, (_, i) => i)));
const cp1254Bytes = new Map(cp1254Characters.map((character, byte) => [character, byte]));
const isPrintable = (code) => code >= 0x20 && !(code >= 0x7f && code < 0xa0) && code !== 0xad;
const byteCharacter = (byte) => {
  const character = cp1254Characters[byte];
  return isPrintable(character.codePointAt(0)) ? character : kUnprintableByte;
};
const characterByte = (text) => (text ? cp1254Bytes.get(String.fromCodePoint(text.codePointAt(0))) ?? 0x3f : 0);

// The number a text starts with, read as C's strtol reads base 16: blanks,
// a sign, an optional 0x, then digits; no digits give 0.
function parseHex(text) {
  const match = /^\s*([+-]?)(?:0[xX](?=[0-9a-fA-F]))?([0-9a-fA-F]*)/.exec(text);
  if (!match || !match[2]) return 0;
  let value = parseInt(match[2].slice(-9), 16);
  if (match[2].replace(/^0+/, '').length > 8) value = 0x7fffffff;
  return match[1] === '-' ? -value : value;
}

function makeInput(className, onCommit, size) {
  const input = document.createElement('input');
  input.className = className;
  input.spellcheck = false;
  input.autocomplete = 'off';
  input.size = size;
  input.addEventListener('change', () => onCommit(input.value));
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') input.blur();
    if (event.key === 'Escape') {
      input.value = input.defaultValue;
      input.blur();
    }
  });
  return input;
}

function buildRegisterHeadings() {
  const heads = kRegisterNames.map((name) => {
    const th = document.createElement('th');
    th.textContent = t('korvel::SimulatorWindow', name);
    return th;
  });
  $('registers').tHead.rows[0].replaceChildren(...heads);
  const flagHeads = kFlagNames.map((name) => {
    const th = document.createElement('th');
    th.textContent = t('korvel::SimulatorWindow', name);
    return th;
  });
  $('flags').tHead.rows[0].replaceChildren(...flagHeads);
}

function buildGrids() {
  const registerCells = kRegisterIds.map((id, column) => {
    const td = document.createElement('td');
    td.append(
      makeInput(
        'register',
        (text) => send({ type: 'setRegister', id, value: parseHex(text) & 0xffff }),
        kRegisterDigits[column],
      ),
    );
    td.firstChild.setAttribute('aria-label', kRegisterNames[column]);
    return td;
  });
  $('registers').tBodies[0].rows[0].replaceChildren(...registerCells);

  const flagCells = kFlagNames.map((name, column) => {
    const td = document.createElement('td');
    const bit = 5 - column;
    td.append(
      makeInput(
        'flag',
        (text) => {
          const last = text.trim().slice(-1);
          if (last !== '0' && last !== '1') {
            applyState(page.state);
            return;
          }
          const dk = page.state.registers[7];
          const value = last === '1' ? dk | (1 << bit) : dk & ~(1 << bit);
          send({ type: 'setRegister', id: 6, value });
        },
        1,
      ),
    );
    td.firstChild.setAttribute('aria-label', name);
    return td;
  });
  $('flags').tBodies[0].rows[0].replaceChildren(...flagCells);

  // Memory rows r = 0..15 show memoryStart + r; stack rows r = 0..7 show
  // stackBottom + 7 - r (the highest address on top, as on the desktop).
  const addressOf = (grid, row) =>
    grid === 'memory' ? (page.state.memoryStart + row) & 0xffff : (page.state.stackBottom + 7 - row) & 0xffff;
  for (const [grid, rows] of [['memory', 16], ['stack', 8]]) {
    const body = $(grid).tBodies[0];
    body.replaceChildren();
    for (let row = 0; row < rows; row += 1) {
      const tr = body.insertRow();
      const address = makeInput(
        'address',
        (text) => {
          const start = (parseHex(text) - (grid === 'memory' ? row : 7 - row)) & 0xffff;
          send({ type: 'view', [grid === 'memory' ? 'memory' : 'stackBottom']: start });
        },
        4,
      );
      const content = makeInput('content', (text) => send({ type: 'writeByte', address: addressOf(grid, row), value: parseHex(text) & 0xff }), 2);
      const ascii = makeInput(
        'ascii',
        (text) => send({ type: 'writeByte', address: addressOf(grid, row), value: characterByte(text) }),
        1,
      );
      for (const input of [address, content, ascii]) tr.insertCell().append(input);
    }
    // Up and Down past the first or last row, Page Up and Page Down scroll
    // the view, as the desktop's scroll bar does.
    $(grid).addEventListener('keydown', (event) => {
      if (page.running || !page.state) return;
      const row = event.target.closest('tr')?.rowIndex - 1;
      const delta =
        { PageUp: -rows, PageDown: rows }[event.key] ??
        (event.key === 'ArrowUp' && row === 0 ? -1 : event.key === 'ArrowDown' && row === rows - 1 ? 1 : 0);
      if (!delta) {
        if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
          const next = body.rows[row + (event.key === 'ArrowUp' ? -1 : 1)];
          next?.cells[event.target.closest('td').cellIndex].firstChild.focus();
          event.preventDefault();
        }
        return;
      }
      event.preventDefault();
      if (grid === 'memory') send({ type: 'view', memory: (page.state.memoryStart + delta) & 0xffff });
      else send({ type: 'view', stackBottom: (page.state.stackBottom - delta) & 0xffff });
    });
    // The wheel scrolls the view by one row, wrapping at $FFFF.
    $(grid).addEventListener(
      'wheel',
      (event) => {
        if (page.running || !page.state) return;
        event.preventDefault();
        const delta = Math.sign(event.deltaY);
        if (grid === 'memory') send({ type: 'view', memory: (page.state.memoryStart + delta) & 0xffff });
        else send({ type: 'view', stackBottom: (page.state.stackBottom - delta) & 0xffff });
      },
      { passive: false },
    );
  }
}

function setCell(input, text) {
  // Leave a cell the user is typing into alone until they leave it.
  if (document.activeElement === input && input.value !== input.defaultValue) return;
  input.value = text;
  input.defaultValue = text;
}

function applyState(state) {
  if (!state) return;
  page.state = state;
  const registerInputs = $('registers').querySelectorAll('input');
  state.registers.forEach((value, column) => {
    const digits = kRegisterDigits[column];
    setCell(registerInputs[column], hex(digits === 2 ? value & 0xff : value, digits));
  });
  const dk = state.registers[7];
  $('flags').querySelectorAll('input').forEach((input, column) => setCell(input, String((dk >> (5 - column)) & 1)));

  const yg = state.registers[5];
  for (const [grid, start, bytes, step] of [
    ['memory', state.memoryStart, state.memory, 1],
    ['stack', state.stackBottom + 7, state.stack, -1],
  ]) {
    Array.from($(grid).tBodies[0].rows).forEach((tr, row) => {
      const address = (start + step * row) & 0xffff;
      const byte = bytes[grid === 'memory' ? row : 7 - row];
      const [a, c, s] = tr.querySelectorAll('input');
      setCell(a, hex(address, 4));
      setCell(c, hex(byte, 2));
      setCell(s, byteCharacter(byte));
      if (grid === 'stack') tr.classList.toggle('stack-pointer', address === yg);
    });
  }
  $('leds').querySelectorAll('.led').forEach((led, i) => led.classList.toggle('on', ((state.leds >> (7 - i)) & 1) === 1));
  if (!page.running) updateListingMarks();
}

// Each switch and LED stands over its bit number, bit 7 on the left, as on
// the desktop's panel.
function buildPia() {
  const cell = (control, bit) => {
    const number = document.createElement('span');
    number.className = 'bit-number';
    number.setAttribute('aria-hidden', 'true');
    number.textContent = bit;
    const wrapper = document.createElement('span');
    wrapper.className = 'pia-bit';
    wrapper.append(control, number);
    return wrapper;
  };
  const switches = [];
  const leds = [];
  for (let i = 0; i < 8; i += 1) {
    const button = document.createElement('button');
    button.className = 'switch';
    button.setAttribute('aria-pressed', 'false');
    button.dataset.bit = 7 - i;
    button.addEventListener('click', () => toggleSwitch(i));
    switches.push(cell(button, 7 - i));
    const led = document.createElement('span');
    led.className = 'led';
    led.dataset.bit = 7 - i;
    leds.push(cell(led, 7 - i));
  }
  $('switches').replaceChildren(...switches);
  $('leds').replaceChildren(...leds);
}

// Switch i is bit 7 - i of port A's input pins; usable during a run.
function toggleSwitch(i) {
  page.switches ^= 1 << (7 - i);
  $('switches').querySelectorAll('.switch')[i].setAttribute('aria-pressed', String(((page.switches >> (7 - i)) & 1) === 1));
  send({ type: 'switches', value: page.switches });
}

// ---------------------------------------------------------------------------
// Simulation commands
// ---------------------------------------------------------------------------

function step() {
  if (page.running || !page.simulatorShown) return;
  setMachineControls(false);
  send({ type: 'step' });
}

function run(target = -1) {
  if (page.running || !page.simulatorShown) return;
  page.running = true;
  updateListingMarks();
  setMachineControls(false);
  document.body.classList.add('running');
  send({ type: 'run', target });
}

function runToCursor() {
  if (page.running) return;
  run(page.lineToAddress.get(caretLine()) ?? -1);
}

function stop() {
  if (page.running) send({ type: 'stop' });
}

function onFinished({ error, state }) {
  page.running = false;
  page.finishedRuns += 1;
  document.body.classList.remove('running');
  setMachineControls(true);
  applyState(state);
  updateListingMarks(true);
  if (error) showMessage(error);
}

function toggleBreakpoint() {
  if (page.running) return;
  const address = page.lineToAddress.get(caretLine());
  if (address === undefined) return;
  const on = !page.breakpoints.has(address);
  if (on) page.breakpoints.add(address);
  else page.breakpoints.delete(address);
  send({ type: 'breakpoint', address, on });
  updateListingMarks();
}

function firstState() {
  if (page.running) return;
  send({ type: 'setRegister', id: 9, value: page.startAddress });
}

function goToYG() {
  if (page.running || !page.state) return;
  send({ type: 'view', stackBottom: page.state.registers[5] });
}

async function returnToEditor() {
  if (page.running) {
    stop();
    await new Promise((resolve) => {
      const wait = () => (page.running ? setTimeout(wait, 10) : resolve());
      wait();
    });
  }
  showSimulator(false);
}

// ---------------------------------------------------------------------------
// Wiring
// ---------------------------------------------------------------------------

// The desktop's short-cuts, for whichever window the page shows: a button's
// data-key names its key, which both its tool tip shows and presses it. Only
// keys the browser lets a page have are given (Ctrl+N, for one, it keeps).
function keyName(event) {
  const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  return `${event.ctrlKey || event.metaKey ? 'Ctrl+' : ''}${event.altKey ? 'Alt+' : ''}${event.shiftKey ? 'Shift+' : ''}${key}`;
}

function onKey(event) {
  if ($('messageBox').open) return;
  const key = keyName(event);
  const pane = $(page.simulatorShown ? 'simulatorPane' : 'editorPane');
  const button = Array.from(pane.querySelectorAll('button[data-key]')).find((b) => b.dataset.key === key);
  if (!button) return;
  event.preventDefault();
  event.stopPropagation();
  button.click();
}

function wire() {
  $('language').addEventListener('change', () => {
    page.language = $('language').value;
    applyLanguage();
  });
  $('newFile').addEventListener('click', newFile);
  $('openFile').addEventListener('click', openFile);
  $('saveFile').addEventListener('click', save);
  $('saveFileAs').addEventListener('click', saveAs);
  $('fileInput').addEventListener('change', () => {
    const file = $('fileInput').files[0];
    if (file) readFile(file);
  });
  const exampleList = $('examples');
  for (const name of Object.keys(examples)) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    exampleList.append(option);
  }
  exampleList.addEventListener('change', async () => {
    const name = exampleList.value;
    exampleList.value = '';
    await openExample(name);
  });
  $('assemble').addEventListener('click', assemble);
  $('toggleErrors').addEventListener('click', () => {
    if ($('errors').hidden) showErrorList();
    else hideErrorList();
    editor.focus();
  });
  $('errors').addEventListener('click', (event) => {
    const item = event.target.closest('li');
    if (item) goToError(Number(item.dataset.index));
  });
  $('errors').addEventListener('keydown', (event) => {
    const item = event.target.closest('li');
    if (item && event.key === 'Enter') goToError(Number(item.dataset.index));
  });
  $('backToEditor').addEventListener('click', returnToEditor);
  $('firstState').addEventListener('click', firstState);
  $('breakpoint').addEventListener('click', toggleBreakpoint);
  $('step').addEventListener('click', step);
  $('run').addEventListener('click', () => run());
  $('runToCursor').addEventListener('click', runToCursor);
  $('stop').addEventListener('click', stop);
  $('goToYG').addEventListener('click', goToYG);
  document.addEventListener('keydown', onKey, true);
  window.addEventListener('beforeunload', (event) => {
    if (page.modified) event.preventDefault();
  });
}

buildPia();
buildGrids();
wire();
applyLanguage();
startWorker();
editor.focus();

// For the browser test and for curious users: the page's state, read-only use.
window.korvelPage = { page, editor, listing };
