// The line said after a stop, in the page's language: where the program is
// and what the stop changed ("PS 0105, A 12 to 13, S set"), shown under the
// simulator's tool bar and read by a screen reader from a polite live region.

import { $, fill, hex, page, t } from './dom.js';

// A line said at every step stays short: past this many bytes (a restart,
// a long run) the rest are counted.
const kBytesNamed = 6;

const said = (source) => t('korvel::StopSummary', source);

function changes(stop, previousLeds) {
  const { facts } = page;
  const parts = [];
  for (const { id, before, after } of stop.registers) {
    // PS opens the line; DK is said flag by flag.
    if (id === facts.registerId.PS || (id === facts.registerId.DK && stop.flags.length)) continue;
    const shown = facts.registers.find((register) => register.id === id);
    if (!shown) continue;
    const mask = shown.digits === 2 ? 0xff : 0xffff;
    parts.push(fill(said('%1 %2 to %3'), shown.name, hex(before & mask, shown.digits), hex(after & mask, shown.digits)));
  }
  for (const { bit, after } of stop.flags) {
    const name = facts.flags.find((flag) => flag.bit === bit)?.name ?? '?';
    parts.push(fill(said(after ? '%1 set' : '%1 cleared'), name));
  }
  const ledsChanged = stop.leds !== previousLeds;
  const { address = [], before = [], after = [] } = stop.bytes ?? {};
  let named = 0;
  let more = 0;
  address.forEach((at, i) => {
    // The switches speak for themselves, and the LEDs are said as LEDs.
    if (at === facts.ports.aData || (at === facts.ports.bData && ledsChanged)) return;
    if (named === kBytesNamed) {
      more += 1;
      return;
    }
    named += 1;
    parts.push(fill(said('memory %1: %2 to %3'), hex(at, 4), hex(before[i], 2), hex(after[i], 2)));
  });
  if (more) parts.push(said('%n more bytes').replace('%n', more));
  if (ledsChanged) {
    const lit = [];
    for (let bit = 7; bit >= 0; bit -= 1) if (stop.leds & (1 << bit)) lit.push(bit);
    parts.push(lit.length ? fill(said('LEDs lit: %1'), lit.join(', ')) : said('no LED lit'));
  }
  return parts;
}

// Says what `stop` changed. A hand edit or a switch that changed nothing
// else is not said (the cell or the switch says it); a step always is.
export function sayStop(stop) {
  if (!stop || stop.refusal !== 'None' || !page.facts) return;
  const previousLeds = page.saidLeds;
  const parts = changes(stop, previousLeds);
  const quiet = stop.command === 'Edit' || stop.command === 'Switches';
  if (quiet && !parts.length) return;
  page.saidLeds = stop.leds;
  say([`PS ${hex(stop.ps, 4)}`, ...(parts.length ? parts : [said('nothing changed')])].join(', '));
}

export function resetSaid(leds) {
  page.saidLeds = leds;
  say('');
}

// The same line again is emptied first, so a reader says it again: the
// step happened even when it changed the same things.
let sayTimer = 0;
function say(line) {
  const region = $('changesLine');
  region.textContent = '';
  clearTimeout(sayTimer);
  if (line) sayTimer = setTimeout(() => (region.textContent = line), 30);
}
