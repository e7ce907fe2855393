// The host options in the page's address (?args=...), split into words as
// a shell splits a command line, so that a path with a space can be given:
// blanks part words; single quotes keep everything up to the next one;
// double quotes keep everything up to the next unescaped one, a backslash
// in them escaping only $ ` " \ and a line's end; elsewhere a backslash
// keeps the character after it. Nothing is expanded ($, * and ~ are
// letters). A quote never closed is an error, never a guess. index.html
// loads it before page.js; the tests require it under node.
'use strict';

// The words of `text`; throws an Error saying what is wrong.
function splitArgs(text) {
  const words = [];
  let word = null;  // null between words; '' is a word ("" or '')
  const unclosed = (what, at) => {
    const rest = text.slice(at);
    return new Error('?args= has a ' + what + ' that is never closed: ' +
                     (rest.length > 40 ? rest.slice(0, 40) + '…' : rest));
  };
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === ' ' || c === '\t' || c === '\n') {
      if (word !== null) words.push(word);
      word = null;
      continue;
    }
    if (word === null) word = '';
    if (c === '\'') {
      const end = text.indexOf('\'', i + 1);
      if (end < 0) throw unclosed('single quote', i);
      word += text.slice(i + 1, end);
      i = end;
    } else if (c === '"') {
      let j = i + 1;
      for (; j < text.length && text[j] !== '"'; j++) {
        if (text[j] === '\\' && j + 1 < text.length && '$`"\\\n'.includes(text[j + 1])) {
          j++;
          if (text[j] === '\n') continue;  // a line's end, escaped, is no part of it
        }
        word += text[j];
      }
      if (j >= text.length) throw unclosed('double quote', i);
      i = j;
    } else if (c === '\\' && i + 1 < text.length) {
      i++;
      if (text[i] !== '\n') word += text[i];
    } else {
      word += c;  // a backslash at the very end stands, as in sh -c
    }
  }
  if (word !== null) words.push(word);
  return words;
}

if (typeof module === 'object' && module.exports) module.exports = {splitArgs};
