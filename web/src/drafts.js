// Drafts: the editor's text is kept in the browser (localStorage), one
// draft per file name, as the user types, so that a reload, a closed or a
// crashed tab loses nothing. The page offers a draft back when it starts
// and when the file it belongs to is opened again; a text saved to its file
// needs no draft any more.

import { fill, p, page, showMessage, showNote } from './dom.js';
import { loadText, sourceText } from './editor.js';

const kPrefix = 'korvel-draft:';
// Typing writes the draft at most this often (a long text is a large
// write); leaving or hiding the page writes it at once.
const kWriteDelayMs = 250;

let timer = 0;
let pendingName = null;
let failed = false;
let fileShown = () => {};

const keyOf = (name) => kPrefix + name;
const displayName = (name) => name || p('untitled');

function read(name) {
  try {
    const draft = JSON.parse(localStorage.getItem(keyOf(name)) ?? 'null');
    return draft && typeof draft.text === 'string' ? draft : null;
  } catch {
    return null;  // no storage, or a damaged entry: as if there were no draft
  }
}

function remove(name) {
  try {
    localStorage.removeItem(keyOf(name));
  } catch {
    // Storage that cannot be reached holds no draft to remove.
  }
}

function write() {
  clearTimeout(timer);
  if (pendingName === null) return;
  const name = pendingName;
  pendingName = null;
  try {
    localStorage.setItem(keyOf(name), JSON.stringify({ name, text: sourceText(), time: Date.now() }));
    failed = false;
  } catch (error) {
    // Full or refused storage: say so once; the text in the editor is unharmed.
    if (!failed) showNote(fill(p('draftNotKept'), String(error?.message ?? error)));
    failed = true;
  }
}

// Every change the user makes to the editor's text.
export function textChanged() {
  pendingName = page.fileName;
  clearTimeout(timer);
  timer = setTimeout(write, kWriteDelayMs);
}

// Writes a draft that is waiting, when the page goes out of sight or away.
export function flush() {
  write();
}

// The drafts kept, newest first.
export function keptDrafts() {
  const drafts = [];
  try {
    for (let i = 0; i < localStorage.length; i += 1) {
      const key = localStorage.key(i);
      if (!key?.startsWith(kPrefix)) continue;
      const draft = read(key.slice(kPrefix.length));
      if (draft) drafts.push({ ...draft, name: key.slice(kPrefix.length) });
    }
  } catch {
    return [];
  }
  return drafts.sort((a, b) => (b.time ?? 0) - (a.time ?? 0));
}

// Asks whether to open the draft; Open loads it as the file's unsaved
// text, Discard removes it, closing the box keeps it for later.
async function offer(draft) {
  const when = new Date(draft.time ?? 0).toLocaleString(page.language);
  const answer = await showMessage(fill(p('draftFound'), displayName(draft.name), when), [
    { value: 'open', label: p('openDraft') },
    { value: 'discard', label: p('discardDraft') },
  ]);
  if (answer === 'discard') remove(draft.name);
  if (answer !== 'open') return false;
  loadText(draft.text, true);
  page.fileName = draft.name;
  page.fileHandle = null;
  fileShown();
  return true;
}

// At start: the newest draft is offered back.
export async function offerNewest() {
  const [newest] = keptDrafts();
  if (newest && newest.text !== '') await offer(newest);
}

// What the files did: a file opened may have a newer draft; a text saved
// to its file needs none.
export async function fileChanged(kind) {
  if (kind === 'saved') {
    clearTimeout(timer);
    pendingName = null;
    remove(page.fileName);
  } else if (kind === 'opened') {
    const draft = read(page.fileName);
    if (draft && draft.text !== sourceText()) await offer(draft);
  }
}

export function onDraftOpened(listener) {
  fileShown = listener;
}
