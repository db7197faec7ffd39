// Runs the check script that JavaScriptEngine built for CheckScriptFixture's survey in Node, with
// a fake page form shaped as a browser hands a form's elements to a script: a text field or a
// list as one element, a radio group or a set of check boxes as a list of elements. Prints each
// case that fails and the closing line "N passed, M failed"; exits with 1 when a case failed.
//
//   node CheckScriptHarness.js SurveyValidations.js "<the exact message of question Tricky>"
'use strict';

const fs = require('fs');
const vm = require('vm');

const trickyMessage = process.argv[3];
const context = {alerts: []};
context.alert = (message) => context.alerts.push(String(message));
vm.createContext(context);
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context);

// ---- Fake elements ----

function element(fields) {
  return Object.assign({getAttribute: () => null}, fields);
}

function text(value) {
  return element({tagName: 'INPUT', type: 'text', value: value});
}

// A radio group or a set of check boxes: count buttons with the values 1, 2, ..., those at the
// given indexes checked.
function buttons(type, count, checked, onclick) {
  const list = [];
  for (let i = 0; i < count; i++) {
    list.push(element({tagName: 'INPUT', type: type, value: String(i + 1), checked: checked.includes(i),
                       getAttribute: (name) => (name === 'onclick' && onclick ? onclick : null)}));
  }
  return list;
}

function list(count, selected) {
  const options = [];
  for (let i = 0; i < count; i++) {
    options.push({value: String(i + 1), selected: selected.includes(i)});
  }
  return element({tagName: 'SELECT', type: 'select-multiple', options: options});
}

function popup(value) {
  return element({tagName: 'SELECT', type: 'select-one', value: value});
}

// Every required question answered as its check wants it.
function answeredForm() {
  const form = {
    q1: text('Ann'),
    q3: buttons('radio', 3, [0]), q3_extra: text(''),
    q6: buttons('checkbox', 2, [0]),
    q7: buttons('checkbox', 2, [0]), q7_extra: text(''),
    q8: list(2, [1]),
    q10: buttons('radio', 2, [0]),
    q12: text('ann@example.org'),
    q13: text('15/06/2012'),
    q14: buttons('radio', 2, [0], 'radio_ranking(this, 14, 2)'),
    q15: buttons('radio', 2, [1], 'radio_ranking(this, 14, 2)'),
    q16: text('42'), q17: text('annie'), q18: text('0'), q19: text('x'), q20: text('Once upon a time'),
    q21: text('y'),
    q22: text('12/31/1999'), q23: text('12/31/99'), q24: text('31/12/1999'), q25: text('31/12/99'),
    q26: text('1999-12-31'), q27: text('99-12-31'), q28: text('15/06/2010'), q29: text('03/07/00'),
    q30: text('2010/25/12'),
    q31: popup('1'),
    q32: buttons('radio', 4, [1]),
    q33: buttons('checkbox', 4, [0, 1]), q33_extra: text(''),
  };
  form.elements = form;
  for (const name of Object.keys(form)) {
    for (const item of [].concat(form[name])) {
      item.form = form;
    }
  }
  return form;
}

// ---- Cases ----

let passed = 0;
let failed = 0;

function expect(name, actual, expected) {
  if (JSON.stringify(actual) === JSON.stringify(expected)) {
    passed++;
  } else {
    failed++;
    console.log('FAILED ' + name + ': got ' + JSON.stringify(actual) + ', expected ' + JSON.stringify(expected));
  }
}

// check_form on the page after the change; the expected outcome is true (no alert) or the text of
// the one alert shown.
function checkPage(name, page, change, expected) {
  const form = answeredForm();
  change(form);
  context.document = {zuzidarivedud: form};
  context.alerts = [];
  const result = context.check_form(page);
  expect(name, [result, context.alerts], expected === true ? [true, []] : [false, [expected]]);
}

const none = () => {};
const set = (name, value) => (form) => { form[name].value = value; };
const check = (name, indexes) => (form) => {
  form[name].forEach((item, i) => { item.checked = indexes.includes(i); });
};

for (const page of [1, 2, 3, 4, 5, 6, 7, 8]) {
  checkPage('page ' + page + ' answered', page, none, true);
}
checkPage('a page runs the rules of its own questions only', 4, set('q1', ''), true);

const pageCases = [
  // page, what, change, expected
  [1, 'empty name', set('q1', ''), 'Name please'],
  [1, '200 characters', set('q1', 'x'.repeat(200)), true],
  [1, '201 characters', set('q1', 'x'.repeat(201)), 'Name please'],
  [1, 'the first failing rule alerts', (form) => { form.q1.value = ''; check('q3', [])(form); }, 'Name please'],
  [1, 'no colour', check('q3', []), 'Colour please'],
  [1, 'other colour without text', check('q3', [2]), 'Colour please'],
  [1, 'other colour with blanks', (form) => { check('q3', [2])(form); form.q3_extra.value = '  '; }, 'Colour please'],
  [1, 'other colour named', (form) => { check('q3', [2])(form); form.q3_extra.value = 'Teal'; }, true],
  [2, 'no pet', check('q6', []), 'Pets please'],
  [2, 'both pets', check('q6', [0, 1]), true],
  [2, 'other sport without text', check('q7', [1]), 'Sports please'],
  [2, 'other sport named', (form) => { check('q7', [1])(form); form.q7_extra.value = 'Chess'; }, true],
  [2, 'no tool', (form) => { form.q8.options[1].selected = false; }, 'Tools please'],
  [2, 'no value in matrix row', check('q10', []), 'Row B please'],
  [2, 'address without domain', set('q12', 'ann@'), 'Email please'],
  [2, 'address without dot', set('q12', 'ann@example'), 'Email please'],
  [2, 'address with a blank', set('q12', ' ann@example.org'), 'Email please'],
  [2, 'address with two @', set('q12', 'ann@b@example.org'), 'Email please'],
  [2, 'address with plus and subdomain', set('q12', 'a.b+c@mail.example.co.uk'), true],
  [3, 'day before the first date', set('q13', '06/03/2010'), 'Birthday please'],
  [3, 'the first date itself', set('q13', '07/03/2010'), true],
  [3, 'no such day', set('q13', '31/02/2012'), 'Birthday please'],
  [3, 'another format', set('q13', '2012-06-15'), 'Birthday please'],
  [3, 'no rank in the first row', check('q14', []), 'First please'],
  [3, 'no rank in the second row', check('q15', []), 'Second please'],
  [6, 'age below the range', set('q16', '17'), 'Age please'],
  [6, 'lowest age', set('q16', '18'), true],
  [6, 'highest age', set('q16', '120'), true],
  [6, 'age above the range', set('q16', '121'), 'Age please'],
  [6, 'age with a decimal comma', set('q16', '42,5'), true],
  [6, 'age in words', set('q16', 'forty'), 'Age please'],
  [6, 'no age', set('q16', ''), 'Age please'],
  [6, 'no nick: the default alert', set('q17', ''), 'One or more mandatory fields are empty'],
  [6, 'nick of 10', set('q17', 'abcdefghij'), true],
  [6, 'nick of 11', set('q17', 'abcdefghijk'), 'One or more mandatory fields are empty'],
  [6, 'lowest score', set('q18', '-5'), true],
  [6, 'score below', set('q18', '-6'), 'Score please'],
  [6, 'score with no highest', set('q18', '100000'), true],
  [6, 'no plain answer', set('q19', ''), 'Plain please'],
  [6, 'story of 4', set('q20', 'abcd'), 'Story please'],
  [6, 'story of 5', set('q20', 'abcde'), true],
  [6, 'a line break counts two', set('q20', 'ab\nc'), true],
  [6, 'a character outside the basic plane counts one', set('q20', 'ab\u{1F600}c'), 'Story please'],
  [6, 'the tricky message reaches the alert whole', set('q21', ''), trickyMessage],
  [7, 'mmddyyyy: no 13th month', set('q22', '13/01/2012'), 'mmddyyyy please'],
  [7, 'mmddyyyy: 29 February of a leap year', set('q22', '02/29/2012'), true],
  [7, 'mmddyyyy: 29 February of another year', set('q22', '02/29/2011'), 'mmddyyyy please'],
  [7, 'mmddyyyy: one-digit parts and dashes', set('q22', '1-2-2012'), true],
  [7, 'mmddyyyy: mixed separators', set('q22', '01/02-2012'), 'mmddyyyy please'],
  [7, 'mmddyyyy: a two-digit year', set('q22', '01/02/12'), 'mmddyyyy please'],
  [7, 'mmddyyyy: blanks around', set('q22', ' 01/02/2012'), 'mmddyyyy please'],
  [7, 'mmddyy: 29 February 2012', set('q23', '02/29/12'), true],
  [7, 'mmddyy: a four-digit year', set('q23', '02/29/2012'), 'mmddyy please'],
  [7, 'ddmmyyyy: 29 February 2000', set('q24', '29.02.2000'), true],
  [7, 'ddmmyyyy: 29 February 1900', set('q24', '29/02/1900'), 'ddmmyyyy please'],
  [7, 'ddmmyy: 31 April', set('q25', '31/04/10'), 'ddmmyy please'],
  [7, 'yyyymmdd: with slashes', set('q26', '2010/03/07'), true],
  [7, 'yyyymmdd: a two-digit year', set('q26', '10-03-07'), 'yyyymmdd please'],
  [7, 'yymmdd: 7 March 2010', set('q27', '10/03/07'), true],
  [7, 'yymmdd: a four-digit year', set('q27', '2010/03/07'), 'yymmdd please'],
  [7, 'empty date', set('q27', ''), 'yymmdd please'],
  [7, 'range: the day before', set('q28', '31/12/2009'), 'In 2010 please'],
  [7, 'range: its first day', set('q28', '01/01/2010'), true],
  [7, 'range: its last day', set('q28', '31/12/2010'), true],
  [7, 'range: the day after', set('q28', '01/01/2011'), 'In 2010 please'],
  [7, 'range: no such day', set('q28', '30/02/2010'), 'In 2010 please'],
  [7, 'from: the day before', set('q29', '03/06/00'), 'Since 2000 please'],
  [7, 'from: 2049', set('q29', '12/31/49'), true],
  [7, 'from: 50 is 1950', set('q29', '01/01/50'), 'Since 2000 please'],
  [7, 'yyyyddmm: day before month', set('q30', '2010/25/12'), true],
  [7, 'yyyyddmm: month before day', set('q30', '2010/12/25'), 'yyyyddmm please'],
  [8, 'no fruit', (form) => { form.q31.value = ''; }, 'Fruit please'],
  [8, 'no meal', check('q32', []), 'Meal please'],
  [8, 'one extra, two wanted', check('q33', [0]), 'Extras please'],
  [8, 'three extras', check('q33', [0, 1, 2]), true],
  [8, 'four extras, three at most', check('q33', [0, 1, 2, 3]), 'Extras please'],
  [8, 'other extra without text', check('q33', [0, 3]), 'Extras please'],
  [8, 'other extra named', (form) => { check('q33', [0, 3])(form); form.q33_extra.value = 'Figs'; }, true],
];
for (const [page, what, change, expected] of pageCases) {
  checkPage('page ' + page + ': ' + what, page, change, expected);
}

// The Back and Save & Continue Later buttons let one sending through unchecked.
{
  const form = answeredForm();
  form.q1.value = '';
  context.document = {zuzidarivedud: form};
  context.alerts = [];
  expect('SetDoNotValidate answers true', context.SetDoNotValidate(), true);
  expect('the next check lets the page go', [context.check_form(1), context.alerts], [true, []]);
  expect('the one after checks again', [context.check_form(1), context.alerts], [false, ['Name please']]);
}

// A rank goes to one row only: choosing it in one row takes it from the other rows of the ranking.
// Each row has answer options of its own, with the same labels in the same places.
{
  const form = answeredForm();
  form.q15.forEach((b, i) => { b.value = String(i + 3); });
  const chosen = form.q15[0];
  form.q15[1].checked = false;
  chosen.checked = true;
  context.radio_ranking(chosen, 14, 2);
  expect('ranking: the rank leaves the first row', form.q14.map((b) => b.checked), [false, false]);
  expect('ranking: the second row keeps it', form.q15.map((b) => b.checked), [true, false]);
  form.q14[1].checked = true;
  context.radio_ranking(form.q14[1], 14, 2);
  expect('ranking: another rank leaves the other row alone', form.q15.map((b) => b.checked), [true, false]);
}

// The date functions one by one.
const dateCases = [
  ['DateToString ddmmyyyy', context.DateToString('15/06/2012', 'ddmmyyyy'), '20120615'],
  ['DateToString mmddyy', context.DateToString('3/7/00', 'mmddyy'), '20000307'],
  ['DateToString of no date', context.DateToString('15/13/2012', 'ddmmyyyy'), ''],
  ['DateToString of a format no range uses', context.DateToString('12/31/1999', 'mmddyyyy'), ''],
  ['valid_date_format of an unknown format', context.valid_date_format('2012-06-15', 'iso'), false],
  ['valid_range compares dates as numbers', context.valid_range('20100307', 3, '20100101', '20101231'), true],
  ['valid_range: "0" is an open end', context.valid_range('29991231', 1, '20100101', '0'), true],
];
for (const [name, actual, expected] of dateCases) {
  expect(name, actual, expected);
}

console.log(passed + ' passed, ' + failed + ' failed');
process.exit(failed === 0 ? 0 : 1);
