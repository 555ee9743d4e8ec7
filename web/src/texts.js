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
    share: 'Share',
    shareLink: 'A link to this program (and its switches). Whoever opens it gets the program; it is sent to no server:',
    shareTooLong: 'The program is too long for a link (%1 characters).',
    copyLink: 'Copy link',
    close: 'Close',
    linkCopied: 'The link was copied.',
    linkNotCopied: 'The link could not be copied: %1',
    badLink: 'The program in this link cannot be read. The page opens without it.',
    linkedProgram: 'This link holds a program of %1 lines. Open it in the editor? Your own text and its draft stay as they are.',
    openLinked: 'Open in the editor',
    sharedName: 'shared.kvl',
    updated: 'A new version of Korvel is ready; it opens with the next visit or reload.',
    editorTools: 'Editor tools',
    sourceText: 'Source text',
    notOffline: 'This browser cannot keep the page for use without a network: %1',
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
    share: 'Paylaş',
    shareLink: 'Bu programın (ve anahtarlarının) bağlantısı. Açan herkes programı alır; program hiçbir sunucuya gönderilmez:',
    shareTooLong: 'Program bir bağlantı için çok uzun (%1 karakter).',
    copyLink: 'Bağlantıyı kopyala',
    close: 'Kapat',
    linkCopied: 'Bağlantı kopyalandı.',
    linkNotCopied: 'Bağlantı kopyalanamadı: %1',
    badLink: 'Bu bağlantıdaki program okunamıyor. Sayfa programsız açılıyor.',
    linkedProgram: 'Bu bağlantıda %1 satırlık bir program var. Düzenleyicide açılsın mı? Kendi metniniz ve taslağı olduğu gibi kalır.',
    openLinked: 'Düzenleyicide aç',
    sharedName: 'paylasilan.kvl',
    updated: 'Korvel\'in yeni sürümü hazır; bir sonraki ziyarette ya da yenilemede açılır.',
    editorTools: 'Düzenleyici araçları',
    sourceText: 'Kaynak metin',
    notOffline: 'Bu tarayıcı sayfayı ağ olmadan kullanım için saklayamıyor: %1',
  },
};

export const languages = ['en', 'tr'];

// The desktop's text of `source` in `context`, in `language`.
export function desktopText(language, context, source) {
  return desktopTexts[language]?.[context]?.[source] ?? source;
}

// Menu captions carry Qt's '&' before the access key; the page has none.
export function caption(language, context, source) {
  return desktopText(language, context, source.replace(/&(.)/g, '$1')).replace(/&(.)/g, '$1');
}

export function pageText(language, key) {
  return pageTexts[language]?.[key] ?? pageTexts.en[key];
}

// Qt's %1, %2 place holders.
export function fill(text, ...args) {
  return text.replace(/%(\d)/g, (match, n) => args[Number(n) - 1] ?? match);
}
