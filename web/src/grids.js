// The register, flag, memory and stack grids: typed cells that edit the
// machine through the session, and the values the last stop changed,
// coloured, with the old value in the cell's tool tip.

import { send } from './client.js';
import { $, fill, hex, page, t } from './dom.js';
import { showLeds } from './pia.js';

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

// The values a stop changed become the marked ones. A hand edit is the
// user's change, not the program's: it only takes the marks off what it
// wrote. A stop that changed nothing keeps the marks of the last change.
export function noteChanges(stop) {
  if (!stop || stop.refusal !== 'None') return;
  const changes = page.changes;
  const bytes = [];
  stop.bytes?.address.forEach((address, i) => bytes.push([address, stop.bytes.before[i]]));
  if (stop.command === 'Edit' || stop.command === 'Switches') {
    for (const { id } of stop.registers) changes.registers.delete(id);
    for (const { bit } of stop.flags) changes.flags.delete(bit);
    for (const [address] of bytes) changes.bytes.delete(address);
    return;
  }
  if (!stop.registers.length && !stop.flags.length && !bytes.length) return;
  changes.registers = new Map(stop.registers.map(({ id, before }) => [id, before]));
  changes.flags = new Map(stop.flags.map(({ bit, before }) => [bit, before]));
  changes.bytes = new Map(bytes);
}

export function clearChanges() {
  page.changes = { registers: new Map(), flags: new Map(), bytes: new Map() };
}

function markChanged(input, old) {
  const cell = input.closest('td');
  const changed = old !== undefined;
  cell.classList.toggle('changed', changed);
  if (changed) cell.title = fill(t('korvel::CellGrid', 'was %1'), old);
  else cell.removeAttribute('title');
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

export function buildRegisterHeadings() {
  if (!page.facts) return;
  const heading = (name) => {
    const th = document.createElement('th');
    th.textContent = t('korvel::SimulatorWindow', name);
    return th;
  };
  $('registers').tHead.rows[0].replaceChildren(...page.facts.registers.map(({ name }) => heading(name)));
  $('flags').tHead.rows[0].replaceChildren(...page.facts.flags.map(({ name }) => heading(name)));
}

function buildRegisterGrids() {
  const registerCells = page.facts.registers.map(({ id, name, digits }) => {
    const td = document.createElement('td');
    td.append(makeInput('register', (text) => send({ type: 'writeRegister', id, value: parseHex(text) & 0xffff }), digits));
    td.firstChild.setAttribute('aria-label', name);
    return td;
  });
  $('registers').tBodies[0].rows[0].replaceChildren(...registerCells);

  const flagCells = page.facts.flags.map(({ name, bit }) => {
    const td = document.createElement('td');
    td.append(
      makeInput(
        'flag',
        (text) => {
          // A flag cell takes 0 or 1; anything else puts the value back.
          const last = text.trim().slice(-1);
          if (last !== '0' && last !== '1') applyState(page.state);
          else send({ type: 'writeFlag', bit, on: last === '1' });
        },
        1,
      ),
    );
    td.firstChild.setAttribute('aria-label', name);
    return td;
  });
  $('flags').tBodies[0].rows[0].replaceChildren(...flagCells);
}

const scrollMemory = (delta) => send({ type: 'view', memory: (page.state.memoryStart + delta) & 0xffff });
const scrollStack = (delta) => send({ type: 'view', stackBottom: (page.state.stackBottom - delta) & 0xffff });

function buildMemoryGrids() {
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
      const write = (value) => send({ type: 'writeByte', address: addressOf(grid, row), value });
      const content = makeInput('content', (text) => write(parseHex(text) & 0xff), 2);
      const ascii = makeInput('ascii', (text) => write(characterByte(text)), 1);
      for (const input of [address, content, ascii]) tr.insertCell().append(input);
    }
    const scroll = grid === 'memory' ? scrollMemory : scrollStack;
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
      scroll(delta);
    });
    // The wheel scrolls the view by one row, wrapping at $FFFF.
    $(grid).addEventListener(
      'wheel',
      (event) => {
        if (page.running || !page.state) return;
        event.preventDefault();
        scroll(Math.sign(event.deltaY));
      },
      { passive: false },
    );
  }
}

export function buildGrids() {
  buildRegisterHeadings();
  buildRegisterGrids();
  buildMemoryGrids();
}

function setCell(input, text) {
  // Leave a cell the user is typing into alone until they leave it.
  if (document.activeElement === input && input.value !== input.defaultValue) return;
  input.value = text;
  input.defaultValue = text;
}

// Shows the machine; registers and memory only when `whole` (a full-speed
// run shows the LEDs alone between its live views).
export function applyState(state, whole = true) {
  if (!state) return;
  page.state = state;
  showLeds(state.leds);
  $('stepBack').disabled = page.running || state.history === 0;
  if (!whole) return;
  const { facts, changes } = page;
  const registerInputs = $('registers').querySelectorAll('input');
  facts.registers.forEach(({ id, digits }, column) => {
    const value = state.registers[column] & (digits === 2 ? 0xff : 0xffff);
    setCell(registerInputs[column], hex(value, digits));
    const old = changes.registers.get(id);
    markChanged(registerInputs[column], old === undefined ? undefined : `$${hex(old & (digits === 2 ? 0xff : 0xffff), digits)}`);
  });
  const dk = state.registers[facts.dkColumn];
  $('flags').querySelectorAll('input').forEach((input, column) => {
    const { bit, mask } = facts.flags[column];
    setCell(input, dk & mask ? '1' : '0');
    const old = changes.flags.get(bit);
    markChanged(input, old === undefined ? undefined : old ? '1' : '0');
  });

  const yg = state.registers[facts.ygColumn];
  const headings = ['Adress', 'Content', 'ASCII'].map((source) => t('korvel::SimulatorWindow', source));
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
      // Named as a reader says them: "0100, 3F".
      a.setAttribute('aria-label', `${headings[0]}, ${row + 1}`);
      c.setAttribute('aria-label', hex(address, 4));
      s.setAttribute('aria-label', `${headings[2]} ${hex(address, 4)}`);
      const old = changes.bytes.get(address);
      const was = old === undefined ? undefined : `$${hex(old, 2)}`;
      markChanged(c, was);
      markChanged(s, was);
      if (grid === 'stack') tr.classList.toggle('stack-pointer', address === yg);
    });
  }
}
