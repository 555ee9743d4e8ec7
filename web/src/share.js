// Share links: the program (and the switches, when any is on) compressed
// into the link's fragment, after '#', which the browser never sends to a
// server. Opening such a link shows the program and offers to open it in
// the editor under a name of its own, so that the student's own draft stays.

import { Inflate, deflateSync, strToU8 } from 'fflate';
import { fill, p, page, showMessage, showNote } from './dom.js';
import { loadText, sourceText } from './editor.js';

// A link longer than this is refused: browsers, mail and chat programs cut
// or refuse very long addresses.
const kMaxLinkLength = 64 * 1024;
// The most a link may unpack to, as for a file opened.
const kMaxProgramBytes = 16 * 1024 * 1024;
// The lines of a shared program shown before it is opened.
const kPreviewLines = 12;

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// Raw deflate, unpacked in pieces so that a link cannot unpack to more
// than kMaxProgramBytes.
function inflate(bytes) {
  const pieces = [];
  let size = 0;
  const inflater = new Inflate((piece) => {
    size += piece.length;
    if (size > kMaxProgramBytes) throw new Error('too large');
    pieces.push(piece);
  });
  inflater.push(bytes, true);
  const out = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}

// The link of a program and switches, relative to the page's own address.
export function linkFor(text, switches, base = `${location.origin}${location.pathname}`) {
  const fields = [`p=${toBase64Url(deflateSync(strToU8(text), { level: 9 }))}`];
  if (switches) fields.push(`s=${switches.toString(16).padStart(2, '0')}`);
  return `${base}#${fields.join('&')}`;
}

// { text, switches } from a fragment ("#p=...&s=..."); null when it holds
// no program; throws when it holds one that cannot be read.
export function readFragment(hash) {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  const packed = fields.get('p');
  if (packed === null) return null;
  const text = new TextDecoder('utf-8', { fatal: true }).decode(inflate(fromBase64Url(packed)));
  const switchText = fields.get('s') ?? '0';
  if (!/^[0-9a-fA-F]{1,2}$/.test(switchText)) throw new Error('bad switches');
  return { text, switches: parseInt(switchText, 16) };
}

// Share: the link is shown, ready to copy.
export async function share() {
  const link = linkFor(sourceText(), page.switches);
  if (link.length > kMaxLinkLength) {
    await showMessage(fill(p('shareTooLong'), link.length));
    return;
  }
  const answer = await showMessage(`${p('shareLink')}\n\n${link}`, [
    { value: 'copy', label: p('copyLink') },
    { value: 'close', label: p('close') },
  ]);
  if (answer !== 'copy') return;
  try {
    await navigator.clipboard.writeText(link);
    showNote(p('linkCopied'));
  } catch (error) {
    showNote(fill(p('linkNotCopied'), String(error?.message ?? error)));
  }
}

// At start: a link with a program offers it. True when it was opened.
// The fragment is taken off the address either way, so that a reload does
// not ask again. setSwitches sets the switches the link names.
export async function offerLinkedProgram(setSwitches) {
  if (!location.hash) return false;
  let shared;
  try {
    shared = readFragment(location.hash);
  } catch {
    history.replaceState(null, '', `${location.pathname}${location.search}`);
    await showMessage(p('badLink'));
    return false;
  }
  if (!shared) return false;
  history.replaceState(null, '', `${location.pathname}${location.search}`);
  const lines = shared.text.split('\n');
  const preview = lines.slice(0, kPreviewLines).join('\n') + (lines.length > kPreviewLines ? '\n…' : '');
  const answer = await showMessage(`${fill(p('linkedProgram'), lines.length)}\n\n${preview}`, [
    { value: 'open', label: p('openLinked') },
    { value: 'cancel', label: p('cancel') },
  ]);
  if (answer !== 'open') return false;
  loadText(shared.text);
  page.fileName = p('sharedName');
  page.fileHandle = null;
  setSwitches(shared.switches);
  return true;
}
