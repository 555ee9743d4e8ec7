// The simulator's listing: the assembled program, read-only, with the
// current line (blue, bold) and the breakpoint lines (red, bold).

import { EditorState, StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, drawSelection, highlightActiveLine } from '@codemirror/view';
import { $, page } from './dom.js';

const setListingMarks = StateEffect.define();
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
];

export const listing = new EditorView({
  parent: $('listing'),
  state: EditorState.create({ doc: '', extensions: listingExtensions }),
});

// A new program's listing, the caret on its first instruction.
export function showListing(lines, startLine) {
  listing.setState(EditorState.create({ doc: lines.join('\n'), extensions: listingExtensions }));
  if (startLine !== undefined) listing.dispatch({ selection: { anchor: listing.state.doc.line(startLine + 1).from } });
}

export function caretLine() {
  const { state } = listing;
  return state.doc.lineAt(state.selection.main.head).number - 1;
}

// PS's line; none while a full-speed run goes on (an animated run shows
// every instruction it reaches).
function currentLine() {
  if ((page.running && !page.animated) || !page.state) return -1;
  return page.addressToLine.get(page.state.registers[page.facts.psColumn]) ?? -1;
}

export function updateListingMarks(scroll = false) {
  const current = currentLine();
  const effects = [setListingMarks.of({ current, breakpointLines: page.breakpointLines })];
  if (scroll && current >= 0 && current < listing.state.doc.lines) {
    effects.push(EditorView.scrollIntoView(listing.state.doc.line(current + 1).from, { y: 'nearest' }));
  }
  listing.dispatch({ effects });
}
