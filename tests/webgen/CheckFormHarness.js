// Runs check_form of a generated check script in Node on page forms described as JSON, the way a
// browser hands a form's elements to the script: a text field or a popup menu as one element, a
// radio group or a set of check boxes as a list of elements, a list as one element with options.
// Prints one JSON array with, per case, whether the page may be sent and the alerts shown.
//
//   node CheckFormHarness.js SurveyValidations.js cases.json
//   cases.json: [{"page": 1, "fields": {"q1": {"kind": "text", "value": "Ann"},
//                                       "q3": {"kind": "radio", "count": 3, "chosen": [0]}}}, ...]
'use strict';

const fs = require('fs');
const vm = require('vm');

const context = {alerts: []};
context.alert = (message) => context.alerts.push(String(message));
vm.createContext(context);
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context);

function element(form, fields) {
  return Object.assign({form: form, getAttribute: () => null}, fields);
}

function field(form, description) {
  const chosen = description.chosen || [];
  const values = [];
  for (let i = 0; i < (description.count || 0); i++) {
    values.push({value: String(i + 1), selected: chosen.includes(i), checked: chosen.includes(i)});
  }
  switch (description.kind) {
    case 'text':
      return element(form, {tagName: 'INPUT', type: 'text', value: description.value});
    case 'popup':
      return element(form, {tagName: 'SELECT', type: 'select-one', value: chosen.length ? String(chosen[0] + 1) : ''});
    case 'list':
      return element(form, {tagName: 'SELECT', type: 'select-multiple', options: values});
    default:
      return values.map((value) => element(form, {tagName: 'INPUT', type: description.kind, value: value.value,
                                                  checked: value.checked}));
  }
}

const results = [];
for (const test of JSON.parse(fs.readFileSync(process.argv[3], 'utf8'))) {
  const form = {};
  form.elements = form;
  for (const name of Object.keys(test.fields)) {
    form[name] = field(form, test.fields[name]);
  }
  context.document = {zuzidarivedud: form};
  context.alerts = [];
  results.push({sent: context.check_form(test.page), alerts: context.alerts});
}
console.log(JSON.stringify(results));
