// Syntax colouring of Korvel sources, following the assembler's own line
// rules: a line starting with '*' is a comment; otherwise the fields are
// separated by blanks or tabs: label (only when the line does not start
// with a blank), mnemonic, operands, and everything after them is comment.

import { HighlightStyle, StreamLanguage, syntaxHighlighting } from '@codemirror/language';
import { tags } from '@lezer/highlight';

const kLabel = 0;
const kMnemonic = 1;
const kOperands = 2;

const korvelSource = StreamLanguage.define({
  name: 'korvel',
  startState: () => ({ field: 0, inToken: false }),
  token(stream, state) {
    if (stream.sol()) {
      if (stream.peek() === '*') {
        stream.skipToEnd();
        return 'comment';
      }
      // A line that starts with a blank has no label field.
      state.field = /[ \t]/.test(stream.peek() ?? '') ? kMnemonic : kLabel;
      state.inToken = false;
    }
    if (stream.eatSpace()) {
      if (state.inToken) state.field += 1;
      state.inToken = false;
      return null;
    }
    state.inToken = true;
    switch (state.field) {
      case kLabel:
        stream.match(/^[^ \t]+/);
        return 'labelName';
      case kMnemonic:
        stream.match(/^[^ \t]+/);
        return 'keyword';
      case kOperands:
        if (stream.match(/^\$[0-9a-fA-F]*/) || stream.match(/^%[01]*/) || stream.match(/^[0-9]+/)) return 'number';
        if (stream.match(/^'[^']*'?/)) return 'string';
        if (stream.match(/^[^ \t$%0-9'<>(),+\-*/&|^!]+/)) return 'variableName';
        stream.next();
        return 'punctuation';
      default:
        stream.skipToEnd();
        return 'comment';
    }
  },
});

const korvelHighlight = HighlightStyle.define([
  { tag: tags.comment, class: 'tok-comment' },
  { tag: tags.labelName, class: 'tok-label' },
  { tag: tags.keyword, class: 'tok-mnemonic' },
  { tag: tags.number, class: 'tok-number' },
  { tag: tags.string, class: 'tok-string' },
  { tag: tags.variableName, class: 'tok-name' },
  { tag: tags.punctuation, class: 'tok-punct' },
]);

export const korvelSyntax = [korvelSource, syntaxHighlighting(korvelHighlight)];
