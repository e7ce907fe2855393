// The page's ?args= split into words as a shell splits them (platform/web/
// args.js), under node: each case against the words written out, and,
// where nothing in it would be expanded, against sh's own words.
//
//   node --test args_test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const {splitArgs} = createRequire(import.meta.url)(
    path.join(here, '..', '..', 'platform', 'web', 'args.js'));

// The words sh makes of `text` as a command's arguments, `text` ending
// the command line as in sh -c.
function shWords(text) {
  const out = execFileSync('sh', ['-c', 'f() { for a do printf "%s\\0" "$a"; done; }; f ' + text],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  return out === '' ? [] : out.slice(0, -1).split('\0');
}

test('words are split and quoted as a shell does', () => {
  const cases = [
    ['', []],
    ['   ', []],
    ['--stats --frames 300', ['--stats', '--frames', '300']],
    // A line's end parts words too (sh would end the command there).
    ['  --stats\t--frames\n300  ', ['--stats', '--frames', '300'], false],
    ['"/my docs/a.emb"', ['/my docs/a.emb']],
    ['--frames 30 \'/my docs/a b.emb\'', ['--frames', '30', '/my docs/a b.emb']],
    ['/my\\ docs/a.emb', ['/my docs/a.emb']],
    ['"two  spaces" \'tab\there\'', ['two  spaces', 'tab\there']],
    ['a"b c"d\'e f\'g', ['ab cde fg']],
    ['"" \'\' x', ['', '', 'x']],
    ['"say \\"hi\\"" "back\\\\slash" "\\a\\b"', ['say "hi"', 'back\\slash', '\\a\\b']],
    ['\'no \\escapes " here\'', ['no \\escapes " here']],
    ['\\\'quoted\\\' \\"too\\"', ['\'quoted\'', '"too"']],
    ['it\\\'s "it\'s"', ['it\'s', 'it\'s']],
    ['\\a\\b\\\\c', ['ab\\c']],
    ['a\\\nb "c\\\nd"', ['ab', 'cd']],
    ['end\\', ['end\\']],
    ['--frames=5 -p=/x', ['--frames=5', '-p=/x']],
  ];
  for (const [text, words, asSh = true] of cases) {
    assert.deepEqual(splitArgs(text), words, JSON.stringify(text));
    if (asSh) assert.deepEqual(shWords(text), words, 'sh: ' + JSON.stringify(text));
  }
  // Nothing is expanded: what sh would expand stays as written.
  for (const text of ['$HOME', '~/a.emb', '*.emb', '"$(id)"', '`id`', '"${x}"']) {
    assert.deepEqual(splitArgs(text),
                     [text.replace(/^"(.*)"$/, '$1')], JSON.stringify(text));
  }
});

test('a quote that is never closed is an error naming it, never a guess', () => {
  const cases = [
    ['"', 'a double quote that is never closed: "'],
    ['--frames 30 "/my docs/a.emb', 'a double quote that is never closed: "/my docs/a.emb'],
    ['\'', 'a single quote that is never closed: \''],
    ['it\'s', 'a single quote that is never closed: \'s'],
    ['"a\\"', 'a double quote that is never closed: "a\\"'],
    ['\'a\' "b \'c\'', 'a double quote that is never closed: "b \'c\''],
    ['"' + 'x'.repeat(60), 'a double quote that is never closed: "' + 'x'.repeat(39) + '…'],
  ];
  for (const [text, said] of cases) {
    assert.throws(() => splitArgs(text), (error) => error.message === '?args= has ' + said,
                  JSON.stringify(text));
    assert.throws(() => shWords(text), JSON.stringify(text) + ' is an error to sh too');
  }
});
