// Loads a manual page (with its search script) in jsdom and checks the search: matches of
// every case are marked, a new search first removes the old marks, the content element is the
// only place searched, invalid or empty-matching patterns return at once, and a term in the
// "#juceSearch=" fragment is searched when the fragment changes. Prints "ok" and exits 0, or
// prints the first failure and exits 1. Usage: node manual_search_check.js page.html
'use strict';

const fs = require('fs');
const { JSDOM } = require('jsdom');

const html = fs.readFileSync(process.argv[2], 'utf8');
const dom = new JSDOM(html, { runScripts: 'dangerously', url: 'file:///manual/page.html' });
const { window } = dom;
const { document } = window;
let scrolled = 0;
window.HTMLElement.prototype.scrollIntoView = function () { scrolled += 1; };

function check(condition, message) {
  if (!condition) {
    console.log('FAIL: ' + message);
    process.exit(1);
  }
}

function marks() {
  return Array.from(document.querySelectorAll('mark')).map((m) => m.textContent);
}

check(typeof window.juceSearchManual === 'function', 'juceSearchManual is defined');
check(window.juceSearchManual === window.searchManual, 'juceSearchManual is searchManual');

const before = document.querySelector('.docs-content').textContent;
const count = window.juceSearchManual('gain');
check(count === 4, 'four text nodes match gain, got ' + count);
check(JSON.stringify(marks()) === JSON.stringify(['Gain', 'GAIN', 'gain', 'gain']), 'marks ' + JSON.stringify(marks()));
check(scrolled === 1, 'scrolled to the first mark');
check(!document.querySelector('.outside mark'), 'only the content element is searched');
check(document.querySelector('.docs-content').textContent === before, 'the text itself is unchanged');
check(document.querySelector('.docs-content script') === null, 'no markup but marks and spans');

window.juceSearchManual('output');
check(JSON.stringify(marks()) === JSON.stringify(['Output']), 'a new search clears the old marks: ' + JSON.stringify(marks()));

for (const term of ['(', 'a*', '^', '$', '(?:)', 'x?', '[', '\\']) {
  const started = Date.now();
  const result = window.juceSearchManual(term);
  check(Date.now() - started < 2000, 'term ' + term + ' returns at once');
  check(typeof result === 'number', 'term ' + term + ' gives a count');
  if (term === '(' || term === '[' || term === '\\') {
    check(result === 0 && marks().length === 0, 'invalid pattern ' + term + ' clears and marks nothing');
  }
}
check(marks().every((m) => m.length > 0), 'no empty marks');

window.juceSearchManual('');
check(marks().length === 0, 'an empty term clears the marks');

// The viewer's way in: a fragment with the percent-encoded term.
const term = 'say "Gain"\\';
window.location.hash = 'juceSearch=' + encodeURIComponent('Gain');
setTimeout(() => {
  check(JSON.stringify(marks()) === JSON.stringify(['Gain', 'GAIN', 'gain', 'gain']), 'fragment search: ' + JSON.stringify(marks()));
  window.location.hash = 'juceSearch=' + encodeURIComponent(term);
  setTimeout(() => {
    check(marks().length === 0, 'quotes and backslashes arrive as typed (nothing matches them)');
    window.location.hash = 'juceSearch=%E0%A4%A';
    setTimeout(() => {
      console.log('ok');
      process.exit(0);
    }, 20);
  }, 20);
}, 20);
