// The page's side of the worker: starts it from the bundled source, sends it
// commands and hands its messages to the page's handlers.

import workerSource from 'korvel:worker';
import { fill, p, showMessage } from './dom.js';

let worker = null;
let nextRequest = 1;
const answers = new Map();
let onMessage = () => {};

export function startWorker(handler) {
  onMessage = handler;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })));
  } catch (error) {
    showMessage(fill(p('noWorker'), String(error.message ?? error)));
    return;
  }
  worker.onmessage = (event) => receive(event.data);
  worker.onerror = (event) => showMessage(fill(p('noWorker'), event.message ?? ''));
}

export function send(message, transfer) {
  worker?.postMessage(message, transfer ?? []);
}

// A request that the worker answers with the same id.
export function ask(message, transfer) {
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    answers.set(id, { resolve, reject });
    send({ ...message, id }, transfer);
  });
}

function receive(message) {
  const answer = message.id !== undefined ? answers.get(message.id) : undefined;
  if (answer) {
    answers.delete(message.id);
    if (message.type === 'failure') answer.reject(new Error(message.message));
    else answer.resolve(message);
    return;
  }
  onMessage(message);
}
