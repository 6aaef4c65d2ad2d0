// Loads the shipped user manual as the viewer shows it (with the search script) in jsdom and
// checks that it is a page the viewer can use: its title, one "docs-content" root, contents
// links that all lead somewhere, nothing fetched from outside, and that the viewer's search
// (the "#juceSearch=" fragment) marks every occurrence of the given word inside the content.
// Prints "ok" and exits 0, or prints the first failure and exits 1.
// Usage: node manual_page_check.js page.html word expectedTitle
'use strict';

const fs = require('fs');
const { JSDOM } = require('jsdom');

const [pagePath, word, expectedTitle] = process.argv.slice(2);
const html = fs.readFileSync(pagePath, 'utf8');
const dom = new JSDOM(html, { runScripts: 'dangerously', url: 'file:///manual/page.html' });
const { window } = dom;
const { document } = window;
window.HTMLElement.prototype.scrollIntoView = function () {};

function check(condition, message) {
  if (!condition) {
    console.log('FAIL: ' + message);
    process.exit(1);
  }
}

check(document.title === expectedTitle, 'title "' + document.title + '"');
const roots = document.querySelectorAll('.docs-content');
check(roots.length === 1, 'one docs-content root, found ' + roots.length);
const root = roots[0];
check(root.querySelector('h1') && root.querySelector('h1').textContent === expectedTitle, 'the first heading is the title');

for (const link of document.querySelectorAll('a[href^="#"]')) {
  const id = link.getAttribute('href').substring(1);
  check(document.getElementById(id) !== null, 'contents link #' + id + ' leads to a section');
}

for (const element of document.querySelectorAll('[src], link[href], img, iframe, object, embed')) {
  check(false, 'nothing is loaded from elsewhere: ' + element.outerHTML.substring(0, 80));
}
check(!/url\s*\(/i.test(html) && !/@import/i.test(html), 'no style sheet reference leaves the page');

const expected = (root.textContent.match(new RegExp(word, 'gi')) || []).length;
check(expected > 0, 'the word "' + word + '" occurs in the content');

window.location.hash = 'juceSearch=' + encodeURIComponent(word);
setTimeout(() => {
  const marks = Array.from(document.querySelectorAll('mark'));
  check(marks.length === expected, 'search marks ' + marks.length + ' of ' + expected + ' occurrences');
  check(marks.every((m) => root.contains(m) && m.textContent.toLowerCase() === word.toLowerCase()), 'marks are the word, in the content');
  console.log('ok');
  process.exit(0);
}, 20);
