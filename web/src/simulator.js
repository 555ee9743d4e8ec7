// The simulator's commands, sent to the worker's session, and what the page
// does with the stops that come back: assemble, step, step back, step over,
// step out, run (at the chosen speed), run to the caret, stop, first state,
// restart, breakpoints.

import { send } from './client.js';
import { $, page, showMessage, showNote, t } from './dom.js';
import { clearErrors, editor, hideErrorList, showErrors, sourceText } from './editor.js';
import { applyState, clearChanges, noteChanges } from './grids.js';
import { caretLine, listing, showListing, updateListingMarks } from './listing.js';
import { resetSaid, sayStop } from './summary.js';

const kMachineControls = ['firstState', 'restart', 'breakpoint', 'step', 'stepOver', 'stepOut', 'run', 'runToCursor', 'goToYG'];

let titleChanged = () => {};
export const onTitleChanged = (listener) => {
  titleChanged = listener;
};

function setAssembling(on) {
  page.assembling = on;
  $('assemble').disabled = on;
  document.body.classList.toggle('busy', on);
}

export function assemble() {
  if (page.assembling || page.running || !page.facts) return;
  setAssembling(true);
  send({ type: 'assemble', text: sourceText() });
}

export function showSimulator(on) {
  page.simulatorShown = on;
  $('editorPane').hidden = on;
  $('simulatorPane').hidden = !on;
  titleChanged();
  (on ? listing : editor).focus();
}

function setMachineControls(enabled) {
  for (const id of kMachineControls) $(id).disabled = !enabled;
  $('stepBack').disabled = !enabled || !page.state?.history;
  $('runSpeed').disabled = !enabled;
  $('stop').disabled = enabled;
  for (const input of document.querySelectorAll('.grid input')) input.disabled = !enabled;
}

export function onAssembled(message) {
  setAssembling(false);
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
  page.breakpointLines = [];
  page.startAddress = message.start;
  clearChanges();
  resetSaid(message.state.leds);
  showListing(message.listing, page.addressToLine.get(page.startAddress));
  showSimulator(true);
  applyState(message.state);
  updateListingMarks(true);
  listing.focus();
}

// ---- Commands -------------------------------------------------------------

const idle = () => page.simulatorShown && !page.running && page.facts;

function command(message) {
  if (!idle()) return;
  setMachineControls(false);
  send(message);
}

export const step = () => command({ type: 'step' });
export const stepBack = () => command({ type: 'stepBack', count: 1 });
export const firstState = () => command({ type: 'firstState' });
export const restart = () => command({ type: 'restart' });

function run(runCommand, line = -1) {
  if (!idle()) return;
  page.running = true;
  setMachineControls(false);
  document.body.classList.add('running');
  send({ type: 'run', command: runCommand, line });
}

export const runProgram = () => run('Run');
export const runToCursor = () => run('RunToLine', caretLine());
export const stepOver = () => run('StepOver');
export const stepOut = () => run('StepOut');

export function stop() {
  if (page.running) send({ type: 'stop' });
}

export function toggleBreakpoint() {
  if (idle()) send({ type: 'toggleBreakpoint', line: caretLine() });
}

export function goToYG() {
  if (idle() && page.state) send({ type: 'view', stackBottom: page.state.registers[page.facts.ygColumn] });
}

// The animated rates the box offers: 1, 2 and 5 times the powers of ten
// within the session's bounds, fastest first.
function animatedSpeeds({ slowestAnimated, fastestAnimated }) {
  const speeds = [];
  for (let decade = 1; decade <= fastestAnimated; decade *= 10) {
    for (const step of [1, 2, 5]) {
      const speed = step * decade;
      if (speed >= slowestAnimated && speed <= fastestAnimated) speeds.push(speed);
    }
  }
  return speeds.reverse();
}

// The speed box: full speed without live view, full speed with it, or so
// many instructions a second, each shown.
export function buildSpeedBox() {
  const box = $('runSpeed');
  const options = [['full', 'Full speed, no live view'], ['live', 'Full speed']].map(([value, source]) => {
    const option = document.createElement('option');
    option.value = value;
    option.dataset.t = `korvel::RunSpeedBox|${source}`;
    return option;
  });
  for (const speed of animatedSpeeds(page.facts)) {
    const option = document.createElement('option');
    option.value = String(speed);
    options.push(option);
  }
  box.replaceChildren(...options);
  box.onchange = () => sendSpeed();
}

export function labelSpeedBox() {
  const box = $('runSpeed');
  for (const option of box.options) {
    if (!option.dataset.t) option.textContent = t('korvel::RunSpeedBox', '%n per second').replace('%n', option.value);
  }
  box.title = t('korvel::RunSpeedBox', 'Speed of Run: full speed, or instructions per second with every instruction shown');
  box.setAttribute('aria-label', box.title);
}

export function sendSpeed() {
  const { value } = $('runSpeed');
  if (value === 'full') send({ type: 'speed', kind: 'FullSpeed' });
  else if (value === 'live') send({ type: 'speed', kind: 'LiveView' });
  else send({ type: 'speed', kind: 'Animated', perSecond: Number(value) });
}

// ---- What comes back ------------------------------------------------------

export function onStarted({ animated, state }) {
  page.animated = animated;
  applyState(state, false);
  updateListingMarks();
}

export function onProgress({ whole, stop: shown, state }) {
  noteChanges(shown);
  applyState(state, whole);
  if (whole && (!page.running || page.animated)) updateListingMarks(true);
}

export function onStopped({ stop: done, state }) {
  const wasRunning = page.running;
  page.running = false;
  page.animated = false;
  page.finishedRuns += 1;
  document.body.classList.remove('running');
  noteChanges(done);
  setMachineControls(true);
  applyState(state);
  updateListingMarks(true);
  sayStop(done);
  if (done.refusal === 'NothingToUndo') showNote(t('korvel::SimulatorWindow', 'There is no earlier instruction to go back to.'));
  else if (done.historyRestarted) showNote(t('korvel::SimulatorWindow', 'Changed by hand: Step back cannot go back past this point.'));
  else if (wasRunning || done.reason !== 'Done') showNote('');
  if (done.reason === 'Error' && done.error) showMessage(done.error);
}

export function onBreakpoints({ lines }) {
  page.breakpointLines = lines;
  updateListingMarks();
}

export function onFailure(message) {
  showMessage(message.message);
  if (message.request === 'assemble') setAssembling(false);
  if (page.running || message.request !== 'assemble') onStopped({ stop: { refusal: 'Running', reason: 'Done' }, state: page.state });
}
