// Builds the page into build-web/dist: the worker (the WebAssembly core and
// its run loop) and the page script, bundled with esbuild; the desktop's
// English and Turkish texts, read from translations/*.ts; the example
// programs, as their file bytes.
//
//   node web/build.mjs CORE_JS OUT_DIR
//
// CORE_JS is korvel-core.js from the em++ build (the .wasm inside it).

import { build } from 'esbuild';
import { XMLParser } from 'fast-xml-parser';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(webDir);
const [coreJs, outDir] = process.argv.slice(2);
if (!coreJs || !outDir) {
  console.error('usage: node web/build.mjs CORE_JS OUT_DIR');
  process.exit(64);
}

// { language: { context: { source: text } } } from the Qt Linguist files.
// An unfinished or empty translation falls back to the source text, as Qt does.
function readTranslations() {
  const parser = new XMLParser({
    ignoreAttributes: false,
    isArray: (name) => name === 'context' || name === 'message',
    trimValues: false,
    processEntities: true,
  });
  const texts = {};
  const plainKeys = {};
  for (const file of fs.readdirSync(path.join(root, 'translations'))) {
    const match = /^korvel_(\w+)\.ts$/.exec(file);
    if (!match) continue;
    const ts = parser.parse(fs.readFileSync(path.join(root, 'translations', file), 'utf8')).TS;
    const contexts = {};
    for (const context of ts.context ?? []) {
      const messages = (contexts[context.name] ??= {});
      for (const message of context.message ?? []) {
        const source = String(message.source);
        const translation = message.translation;
        // A plural text (numerus) keeps its last form: the desktop shows it
        // with numbers above one.
        const text =
          typeof translation !== 'object'
            ? translation
            : translation.numerusform !== undefined
              ? [translation.numerusform].flat().at(-1)
              : translation['#text'];
        messages[source] = text === undefined || text === '' ? source : String(text);
        // The page asks by the text a user reads; the desktop's menu texts
        // carry Qt's '&' before an access key that may move between versions.
        const plain = source.replace(/&(.)/g, '$1');
        if (plain !== source) (plainKeys[match[1]] ??= []).push([context.name, plain, messages[source]]);
      }
    }
    texts[match[1]] = contexts;
  }
  // Added last, so that a text written without '&' keeps its own entry.
  for (const [language, entries] of Object.entries(plainKeys))
    for (const [context, plain, text] of entries) texts[language][context][plain] ??= text;
  if (!texts.en || !texts.tr) throw new Error('translations/korvel_en.ts and korvel_tr.ts are needed');
  return texts;
}

// { name: base64 bytes } of examples/*.kvl: the page opens them as files.
function readExamples() {
  const examples = {};
  const dir = path.join(root, 'examples');
  for (const file of fs.readdirSync(dir).sort()) {
    if (file.endsWith('.kvl')) examples[file] = fs.readFileSync(path.join(dir, file)).toString('base64');
  }
  return examples;
}

// Virtual modules the page imports: korvel:texts, korvel:examples and
// korvel:worker (the worker bundle as a text, started from a Blob URL, so
// the page works from file:// as well as from any static host).
function virtualModules(modules) {
  return {
    name: 'korvel-virtual',
    setup(b) {
      b.onResolve({ filter: /^korvel:/ }, (args) => ({ path: args.path, namespace: 'korvel' }));
      b.onLoad({ filter: /.*/, namespace: 'korvel' }, (args) => modules[args.path]());
    },
  };
}

fs.mkdirSync(outDir, { recursive: true });

const worker = await build({
  entryPoints: [path.join(webDir, 'src/worker.js')],
  bundle: true,
  format: 'iife',
  platform: 'browser',
  minify: true,
  write: false,
  // The core's Node branch asks for these; the worker never takes it.
  external: ['fs', 'path', 'crypto'],
  alias: { 'korvel-core': path.resolve(coreJs) },
  logLevel: 'warning',
});

// The version the about box shows is the project's.
const version = /project\(Korvel VERSION ([0-9.]+)/.exec(fs.readFileSync(path.join(root, 'CMakeLists.txt'), 'utf8'))?.[1] ?? '';

await build({
  entryPoints: { app: path.join(webDir, 'src/main.js') },
  define: { KORVEL_VERSION: JSON.stringify(version) },
  bundle: true,
  format: 'iife',
  platform: 'browser',
  minify: true,
  outdir: outDir,
  plugins: [
    virtualModules({
      'korvel:texts': () => ({ contents: JSON.stringify(readTranslations()), loader: 'json' }),
      'korvel:examples': () => ({ contents: JSON.stringify(readExamples()), loader: 'json' }),
      'korvel:worker': () => ({ contents: worker.outputFiles[0].text, loader: 'text' }),
    }),
  ],
  logLevel: 'warning',
});

await build({
  entryPoints: { app: path.join(webDir, 'src/style.css') },
  bundle: true,
  minify: true,
  outdir: outDir,
  logLevel: 'warning',
});

fs.copyFileSync(path.join(webDir, 'index.html'), path.join(outDir, 'index.html'));
fs.copyFileSync(path.join(webDir, 'app/manifest.webmanifest'), path.join(outDir, 'manifest.webmanifest'));
fs.copyFileSync(path.join(root, 'resources/app/korvel.svg'), path.join(outDir, 'korvel.svg'));

// The service worker keeps these files under a name made of their contents,
// so that every build that changes one of them is a new version.
const kept = ['index.html', 'app.js', 'app.css', 'manifest.webmanifest', 'korvel.svg'];
const hash = crypto.createHash('sha256');
for (const file of kept) hash.update(fs.readFileSync(path.join(outDir, file)));
await build({
  entryPoints: { sw: path.join(webDir, 'src/sw.js') },
  bundle: true,
  format: 'iife',
  platform: 'browser',
  minify: true,
  outdir: outDir,
  define: {
    KORVEL_BUILD: JSON.stringify(hash.digest('hex').slice(0, 16)),
    KORVEL_FILES: JSON.stringify(['./', ...kept]),
  },
  logLevel: 'warning',
});
console.log(`web build: ${outDir}`);
