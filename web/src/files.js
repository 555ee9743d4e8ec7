// Files: open (a file, a picked file, an example), save and save as, in the
// desktop editor's encodings, and the question before a text is dropped.

import examples from 'korvel:examples';
import { ask } from './client.js';
import { $, fill, kEncodingWindows1254, p, page, showMessage, t } from './dom.js';
import { clearErrors, editor, hideErrorList, loadText, sourceText } from './editor.js';
import { desktopText } from './texts.js';

const kMaxFileBytes = 16 * 1024 * 1024;

// Told when the file shown in the editor changes: 'opened', 'new', 'saved'
// (the text is the file's now), 'renamed'.
let fileChanged = () => {};
export const onFileChanged = (listener) => {
  fileChanged = listener;
};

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
export async function openBytes(name, bytes, handle = null) {
  if (bytes.length > kMaxFileBytes) return cannotOpen(name, p('tooLarge'));
  if (looksBinary(bytes)) return cannotOpen(name, p('notText'));
  const { text, encoding } = await ask({ type: 'decode', bytes });
  loadText(text);
  page.fileName = name;
  page.fileHandle = handle;
  page.encoding = encoding;
  fileChanged('opened');
  hideErrorList();
  clearErrors();
  editor.focus();
  return undefined;
}

// The desktop's question before dropping a modified text. True: go on.
export async function askToSave() {
  if (!page.modified) return true;
  const answer = await showMessage(t('korvel::EditorWindow', 'Should changes be saved?'), [
    { value: 'yes', label: p('yes') },
    { value: 'no', label: p('no') },
    { value: 'cancel', label: p('cancel') },
  ]);
  if (answer === 'yes') await save();
  return answer !== 'cancel';
}

export async function newFile() {
  if (!(await askToSave())) return;
  loadText('');
  page.fileName = '';
  page.fileHandle = null;
  page.encoding = kEncodingWindows1254;
  fileChanged('new');
  hideErrorList();
  clearErrors();
}

export async function openFile() {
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

export async function readFile(file, handle = null) {
  if (file.size > kMaxFileBytes) return cannotOpen(file.name, p('tooLarge'));
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return showMessage(fill(t('korvel::EditorWindow', 'Cannot read file "%1". %2'), file.name, error.message));
  }
  return openBytes(file.name, bytes, handle);
}

export async function openExample(name) {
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
      { value: 'cancel', label: p('cancel') },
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
  fileChanged('saved');
  return true;
}

export async function save() {
  if (!page.fileName) return saveAs();
  return writeTo(page.fileName, page.fileHandle);
}

export async function saveAs() {
  let name = page.fileName || p('untitled');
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
  fileChanged('renamed');
  return true;
}

export const exampleNames = () => Object.keys(examples);
