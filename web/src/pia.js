// The DIP switches (port A's input pins) and the LEDs (port B), each over
// its bit number, bit 7 on the left, as on the desktop's panel.

import { send } from './client.js';
import { $, hex, page, t } from './dom.js';

export function buildPia() {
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
    // An image to a screen reader, its name saying lit or dark.
    led.setAttribute('role', 'img');
    led.dataset.bit = 7 - i;
    leds.push(cell(led, 7 - i));
  }
  $('switches').replaceChildren(...switches);
  $('leds').replaceChildren(...leds);
}

// Switches and LEDs are named by bit and port, with the port's address.
export function labelPia() {
  if (!page.facts) return;
  const label = (element, source, address) => {
    const text = t('korvel::SimulatorWindow', source).replace('%1', element.dataset.bit).replace(/\$[0-9A-F]{4}/, `$${hex(address, 4)}`);
    element.title = text;
    element.setAttribute('aria-label', text);
  };
  const { ports } = page.facts;
  for (const element of $('switches').querySelectorAll('.switch')) label(element, 'bit %1 of port A, $8080', ports.aData);
  for (const element of $('leds').querySelectorAll('.led')) label(element, 'bit %1 of port B, $8083', ports.bData);
  showLeds(page.state?.leds ?? 0);
}

// LED i is bit 7 - i of what port B drives; its name ends in its state.
export function showLeds(value) {
  $('leds').querySelectorAll('.led').forEach((led, i) => {
    const on = ((value >> (7 - i)) & 1) === 1;
    led.classList.toggle('on', on);
    const state = t('korvel::SimulatorWindow', on ? 'lit' : 'dark');
    led.setAttribute('aria-label', `${led.title}: ${state}`);
  });
}

// Switch i is bit 7 - i of port A's input pins; usable during a run.
function toggleSwitch(i) {
  setSwitches(page.switches ^ (1 << (7 - i)));
}

export function setSwitches(value) {
  page.switches = value & 0xff;
  $('switches').querySelectorAll('.switch').forEach((button, i) => {
    button.setAttribute('aria-pressed', String(((page.switches >> (7 - i)) & 1) === 1));
  });
  send({ type: 'switches', value: page.switches });
}
