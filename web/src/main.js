/* global KORVEL_VERSION */
// The Korvel page: the editor and the simulator of the desktop edition, with
// the session (machine, assembler, history) running in a Web Worker
// (worker.js) on the same core the desktop uses. This module wires the
// parts together and starts them.

import { startWorker } from './client.js';
import { $, fill, p, page, showNote, t } from './dom.js';
import * as drafts from './drafts.js';
import { editor, goToError, hideErrorList, onTextChanged, showErrorList } from './editor.js';
import { exampleNames, newFile, onFileChanged, openExample, openFile, readFile, save, saveAs } from './files.js';
import { applyState, buildGrids, buildRegisterHeadings } from './grids.js';
import { listenToKeys } from './keys.js';
import { listing } from './listing.js';
import { buildPia, labelPia, setSwitches } from './pia.js';
import { offerLinkedProgram, share } from './share.js';
import * as simulator from './simulator.js';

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

// data-t="CONTEXT|SOURCE" takes the desktop's text, data-tip a desktop
// tool tip, data-p="KEY" a page text; data-key adds the short-cut to the
// tool tip.
function applyLanguage() {
  document.documentElement.lang = page.language;
  $('language').value = page.language;
  const desktop = (reference) => {
    const [context, source] = reference.split('|');
    return t(context, source).trim();
  };
  for (const element of document.querySelectorAll('[data-t]')) element.textContent = desktop(element.dataset.t);
  for (const element of document.querySelectorAll('[data-p]')) element.textContent = p(element.dataset.p);
  // data-label="CONTEXT|SOURCE" (or "|KEY", a page text) names an element to a screen reader.
  for (const element of document.querySelectorAll('[data-label]')) {
    const label = element.dataset.label;
    element.setAttribute('aria-label', label.startsWith('|') ? p(label.slice(1)) : desktop(label));
  }
  editor.contentDOM.setAttribute('aria-label', p('sourceText'));
  listing.contentDOM.setAttribute('aria-label', t('korvel::SimulatorWindow', 'Listing'));
  for (const element of document.querySelectorAll('button[data-tip], button[data-key]')) {
    const tip = element.dataset.tip ? desktop(element.dataset.tip) : element.textContent;
    element.title = element.dataset.key ? `${tip} (${element.dataset.key})` : tip;
  }
  buildRegisterHeadings();
  labelPia();
  simulator.labelSpeedBox();
  applyState(page.state);
  updateTitle();
}

// The desktop's about box: what Korvel is, where to report errors, its version.
function showAbout() {
  const about = (source) => t('korvel::AboutBox', source);
  $('aboutComments').textContent = `${about('Code begins with START label.')} ${about('Please report errors to your course instructor.')}`;
  $('aboutVersion').textContent = fill(about('Version %1, the Korvel developers, 2024'), KORVEL_VERSION);
  $('aboutBox').showModal();
}

// The core's facts, and the grid columns the page reads by register.
function onReady(facts) {
  const column = (name) => facts.registers.findIndex(({ id }) => id === facts.registerId[name]);
  page.facts = { ...facts, psColumn: column('PS'), ygColumn: column('YG'), dkColumn: column('DK') };
  buildGrids();
  simulator.buildSpeedBox();
  applyLanguage();
  simulator.sendSpeed();
  document.body.dataset.ready = 'true';
}

const messageHandlers = {
  ready: ({ facts }) => onReady(facts),
  assembled: simulator.onAssembled,
  started: simulator.onStarted,
  progress: simulator.onProgress,
  stopped: simulator.onStopped,
  breakpoints: simulator.onBreakpoints,
  failure: simulator.onFailure,
};

async function returnToEditor() {
  if (page.running) {
    simulator.stop();
    await new Promise((resolve) => {
      const wait = () => (page.running ? setTimeout(wait, 10) : resolve());
      wait();
    });
  }
  simulator.showSimulator(false);
}

function wire() {
  $('language').addEventListener('change', () => {
    page.language = $('language').value;
    applyLanguage();
  });
  const clicks = {
    newFile,
    openFile,
    saveFile: save,
    saveFileAs: saveAs,
    share,
    assemble: simulator.assemble,
    backToEditor: returnToEditor,
    firstState: simulator.firstState,
    restart: simulator.restart,
    breakpoint: simulator.toggleBreakpoint,
    step: simulator.step,
    stepBack: simulator.stepBack,
    stepOver: simulator.stepOver,
    stepOut: simulator.stepOut,
    run: simulator.runProgram,
    runToCursor: simulator.runToCursor,
    stop: simulator.stop,
    goToYG: simulator.goToYG,
    about: showAbout,
  };
  for (const [id, action] of Object.entries(clicks)) $(id).addEventListener('click', () => action());
  $('fileInput').addEventListener('change', () => {
    const file = $('fileInput').files[0];
    if (file) readFile(file);
  });
  const exampleList = $('examples');
  for (const name of exampleNames()) {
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
  onFileChanged((kind) => {
    updateTitle();
    drafts.fileChanged(kind);
  });
  onTextChanged(drafts.textChanged);
  drafts.onDraftOpened(updateTitle);
  simulator.onTitleChanged(updateTitle);
  listenToKeys();
  // The draft is written before the page goes; a text not saved to its
  // file still makes the browser ask before a tab is closed.
  window.addEventListener('pagehide', drafts.flush);
  document.addEventListener('visibilitychange', drafts.flush);
  window.addEventListener('beforeunload', (event) => {
    drafts.flush();
    if (page.modified) event.preventDefault();
  });
}

// Offline after one visit: the service worker keeps the page's files. Not
// from file://, which has none.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  const hadOne = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadOne) showNote(p('updated'));
  });
  navigator.serviceWorker.register('sw.js').catch((error) => showNote(fill(p('notOffline'), String(error.message ?? error))));
}

buildPia();
wire();
keepForOffline();
applyLanguage();
startWorker((message) => messageHandlers[message.type]?.(message));
editor.focus();
// A shared program in the link is offered first; without one, the newest
// draft (a draft is offered again on the next start while it is kept).
offerLinkedProgram(setSwitches).then(async (opened) => {
  if (opened) updateTitle();
  else await drafts.offerNewest();
});

// For the browser test and for curious users: the page's state, read-only use.
window.korvelPage = { page, editor, listing };
