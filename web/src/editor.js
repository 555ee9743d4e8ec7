// The source editor and its list of assembly errors.

import { indentUnit } from '@codemirror/language';
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration,
  EditorView,
  drawSelection,
  highlightActiveLine,
  highlightActiveLineGutter,
  keymap,
  lineNumbers,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, insertNewline } from '@codemirror/commands';
import { $, page } from './dom.js';
import { korvelSyntax } from './syntax.js';

const setErrorMark = StateEffect.define();
// The red, bold line of the error chosen in the list.
const errorMarkField = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    marks = marks.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(setErrorMark)) continue;
      const line = effect.value;
      const doc = transaction.state.doc;
      marks =
        line < 0 || line >= doc.lines
          ? Decoration.none
          : Decoration.set([Decoration.line({ class: 'cm-error-line' }).range(doc.line(line + 1).from)]);
    }
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

function insertTabCharacter(view) {
  view.dispatch(view.state.replaceSelection('\t'), { scrollIntoView: true, userEvent: 'input.type' });
  return true;
}

// Called with the text after every change the user makes (drafts keep it).
const changeListeners = [];
export const onTextChanged = (listener) => changeListeners.push(listener);
let loading = false;

export const editor = new EditorView({
  parent: $('editor'),
  state: EditorState.create({
    doc: '',
    extensions: [
      lineNumbers(),
      EditorState.tabSize.of(8),
      highlightActiveLineGutter(),
      highlightActiveLine(),
      drawSelection(),
      history(),
      korvelSyntax,
      errorMarkField,
      // A line's first column decides whether it starts with a label, so
      // Enter never carries indentation over, and Tab types a tab character
      // (over any selection), as the desktop editor does. Indenting commands
      // indent by a tab too.
      indentUnit.of('\t'),
      keymap.of([
        { key: 'Enter', run: insertNewline, shift: insertNewline },
        { key: 'Tab', run: insertTabCharacter },
        ...defaultKeymap,
        ...historyKeymap,
      ]),
      EditorView.updateListener.of((update) => {
        if (!update.docChanged || loading) return;
        page.modified = true;
        for (const listener of changeListeners) listener(update.state.doc.toString());
      }),
      // Any key takes the red mark of the chosen error away.
      EditorView.domEventHandlers({
        keydown: (event, view) => {
          if (view.state.field(errorMarkField).size) view.dispatch({ effects: setErrorMark.of(-1) });
          return false;
        },
      }),
      EditorView.contentAttributes.of({ spellcheck: 'false' }),
    ],
  }),
});

// Replaces the text without an undo entry for the old one and clears the
// modified flag (modified: true for a text that is not the file's).
export function loadText(text, modified = false) {
  loading = true;
  try {
    editor.dispatch({
      changes: { from: 0, to: editor.state.doc.length, insert: text },
      effects: setErrorMark.of(-1),
      selection: { anchor: 0 },
      scrollIntoView: true,
    });
  } finally {
    loading = false;
  }
  page.modified = modified;
}

export const sourceText = () => editor.state.doc.toString();

export function clearErrors() {
  page.errors = [];
  $('errors').replaceChildren();
}

export function showErrorList() {
  $('errors').hidden = false;
  $('toggleErrors').setAttribute('aria-pressed', 'true');
}

export function hideErrorList() {
  editor.dispatch({ effects: setErrorMark.of(-1) });
  $('errors').hidden = true;
  $('toggleErrors').setAttribute('aria-pressed', 'false');
}

export function showErrors(errors) {
  page.errors = errors;
  const items = errors.map((error, index) => {
    const item = document.createElement('li');
    item.textContent = error.message;
    item.tabIndex = 0;
    item.dataset.index = index;
    item.dataset.line = error.line + 1;
    return item;
  });
  $('errors').replaceChildren(...items);
  editor.dispatch({ effects: setErrorMark.of(-1) });
  showErrorList();
}

// Marks the error's line and puts the caret at its start.
export function goToError(index) {
  const error = page.errors[index];
  if (!error) return;
  for (const item of $('errors').children) item.classList.toggle('selected', Number(item.dataset.index) === index);
  const doc = editor.state.doc;
  const line = doc.line(Math.min(error.line, doc.lines - 1) + 1);
  editor.dispatch({
    effects: [setErrorMark.of(line.number - 1), EditorView.scrollIntoView(line.from, { y: 'center' })],
    selection: { anchor: line.from },
  });
  editor.focus();
}
