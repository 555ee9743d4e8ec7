// The page's texts. Everything the desktop also shows comes from its
// translation files (translations/*.ts, read at build time); the few texts
// only the page needs are below, in both languages.

import desktopTexts from 'korvel:texts';

const pageTexts = {
  en: {
    examples: 'Examples',
    notText: 'It is not a text file.',
    tooLarge: 'It is larger than 16 MB.',
    yes: 'Yes',
    no: 'No',
    cancel: 'Cancel',
    ok: 'OK',
    noWorker: 'The machine could not be started in this browser: %1',
    untitled: 'untitled.kvl',
    draftFound: 'A draft of "%1" from %2 was kept in this browser. Open it?',
    openDraft: 'Open draft',
    discardDraft: 'Discard draft',
    draftNotKept: 'The draft cannot be kept in this browser: %1',
  },
  tr: {
    examples: 'Örnekler',
    notText: 'Bu bir metin dosyası değil.',
    tooLarge: '16 MB\'tan büyük.',
    yes: 'Evet',
    no: 'Hayır',
    cancel: 'İptal',
    ok: 'Tamam',
    noWorker: 'Makine bu tarayıcıda başlatılamadı: %1',
    untitled: 'adsiz.kvl',
    draftFound: '"%1" için %2 tarihli bir taslak bu tarayıcıda saklandı. Açılsın mı?',
    openDraft: 'Taslağı aç',
    discardDraft: 'Taslağı sil',
    draftNotKept: 'Taslak bu tarayıcıda saklanamıyor: %1',
  },
};

export const languages = ['en', 'tr'];

// The desktop's text of `source` in `context`, in `language`.
export function desktopText(language, context, source) {
  return desktopTexts[language]?.[context]?.[source] ?? source;
}

// Menu captions carry Qt's '&' before the access key; the page has none.
export function caption(language, context, source) {
  return desktopText(language, context, source).replace(/&(.)/g, '$1');
}

export function pageText(language, key) {
  return pageTexts[language]?.[key] ?? pageTexts.en[key];
}

// Qt's %1, %2 place holders.
export function fill(text, ...args) {
  return text.replace(/%(\d)/g, (match, n) => args[Number(n) - 1] ?? match);
}
