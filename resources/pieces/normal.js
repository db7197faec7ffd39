// The calendar of the date picker. It runs in the frame "gToday:normal:agenda.js" of a survey page
// (ipopeng.html) and talks with the page's side (plugins.js) by messages only, so it works
// wherever the page was opened from:
//   from the page: {ovCalendar: 'open', value, order, shortYear} shows the month of the date the
//     field holds (of today when it holds none) with that day focused;
//   to the page: {ovCalendar: 'pick', value} gives the chosen date written in the field's format,
//     {ovCalendar: 'close', refocus} says the calendar closed without a choice.
// The format pair is the date field's: order 0 day first, 1 month first, 2 year first; shortYear
// true for a two-digit year, which means 1950 to 2049. The texts come from agenda.js.
// Keyboard: the arrows move by a day or a week, Home and End to the ends of the week, Page Up and
// Page Down by a month (with Shift by a year), T to today, Enter or Space choose, Escape closes.
(function () {
  'use strict';

  var agenda = window.ovAgenda;
  var state = {order: 1, shortYear: false, today: null, picked: null, focus: null};
  var view = {root: null, month: null, year: null, grid: null, cells: [], dates: []};

  // ---- Dates: {year, month, day}, month and day counted from 1 ----

  function pad(number, width) {
    var text = String(number);
    while (text.length < width) {
      text = '0' + text;
    }
    return text;
  }

  function daysIn(year, month) {
    var leap = year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
    return [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
  }

  function makeDate(year, month, day) {
    return {year: year, month: month, day: Math.min(day, daysIn(year, month))};
  }

  function sameDate(a, b) {
    return a !== null && b !== null && a.year === b.year && a.month === b.month && a.day === b.day;
  }

  function utc(date) {
    var moment = new Date(0);
    moment.setUTCFullYear(date.year, date.month - 1, date.day);
    return moment;
  }

  function addDays(date, count) {
    var moment = utc(date);
    moment.setUTCDate(moment.getUTCDate() + count);
    return {year: moment.getUTCFullYear(), month: moment.getUTCMonth() + 1, day: moment.getUTCDate()};
  }

  function addMonths(date, count) {
    var index = date.year * 12 + date.month - 1 + count;
    return makeDate(Math.floor(index / 12), index % 12 + 1, date.day);
  }

  function weekday(date) {
    return utc(date).getUTCDay();
  }

  function yearRange() {
    if (state.shortYear) {
      return [1950, 2049];
    }
    var low = Math.min(1900, state.picked ? state.picked.year : 1900);
    var high = Math.max(state.today.year + 30, state.picked ? state.picked.year : 0);
    return [low, high];
  }

  function clamp(date) {
    var range = yearRange();
    if (date.year < range[0]) {
      return makeDate(range[0], 1, 1);
    }
    if (date.year > range[1]) {
      return makeDate(range[1], 12, 31);
    }
    return date;
  }

  // ---- The field's format ----

  function format(date) {
    var year = state.shortYear ? pad(date.year % 100, 2) : pad(date.year, 4);
    var month = pad(date.month, 2);
    var day = pad(date.day, 2);
    if (state.order === 0) {
      return day + '/' + month + '/' + year;
    }
    if (state.order === 2) {
      return year + '-' + month + '-' + day;
    }
    return month + '/' + day + '/' + year;
  }

  // The date the field's text writes in the field's format; null when it writes none.
  function parse(text) {
    var match = /^\s*(\d+)([\/.-])(\d+)\2(\d+)\s*$/.exec(String(text));
    if (!match) {
      return null;
    }
    var first = match[1], second = match[3], third = match[4];
    var parts = state.order === 0 ? [third, second, first] : state.order === 2 ? [first, second, third] :
                                                                                [third, first, second];
    if (parts[0].length !== (state.shortYear ? 2 : 4) || parts[1].length > 2 || parts[2].length > 2) {
      return null;
    }
    var year = parseInt(parts[0], 10);
    if (state.shortYear) {
      year += year < 50 ? 2000 : 1900;
    }
    var month = parseInt(parts[1], 10);
    var day = parseInt(parts[2], 10);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) {
      return null;
    }
    return {year: year, month: month, day: day};
  }

  // ---- Showing ----

  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) {
      node.className = className;
    }
    if (text !== undefined) {
      node.textContent = text;
    }
    return node;
  }

  function navButton(step, label) {
    var button = element('button', 'ovcal-nav ' + (step < 0 ? 'ovcal-prev' : 'ovcal-next'));
    button.type = 'button';
    button.setAttribute('aria-label', label);
    button.title = label;
    button.addEventListener('click', function () {
      show(addMonths(state.focus, step), false);
    });
    return button;
  }

  function build() {
    view.root = document.getElementById('ovcal');
    view.root.setAttribute('aria-label', agenda.title);
    var head = element('div', 'ovcal-head');
    view.month = element('select', 'ovcal-month');
    view.month.setAttribute('aria-label', agenda.month);
    for (var m = 0; m < 12; m++) {
      view.month.appendChild(new Option(agenda.months[m], String(m + 1)));
    }
    view.month.addEventListener('change', function () {
      show(makeDate(state.focus.year, parseInt(view.month.value, 10), state.focus.day), false);
    });
    view.year = element('select', 'ovcal-year');
    view.year.setAttribute('aria-label', agenda.year);
    view.year.addEventListener('change', function () {
      show(makeDate(parseInt(view.year.value, 10), state.focus.month, state.focus.day), false);
    });
    head.appendChild(navButton(-1, agenda.previousMonth));
    head.appendChild(view.month);
    head.appendChild(view.year);
    head.appendChild(navButton(1, agenda.nextMonth));

    view.grid = element('table', 'ovcal-grid');
    view.grid.setAttribute('role', 'grid');
    var headRow = view.grid.createTHead().insertRow();
    for (var w = 0; w < 7; w++) {
      var day = (agenda.firstDay + w) % 7;
      var th = element('th', '', agenda.weekdaysShort[day]);
      th.scope = 'col';
      th.abbr = agenda.weekdays[day];
      headRow.appendChild(th);
    }
    var body = view.grid.createTBody();
    for (var i = 0; i < 42; i++) {
      var row = i % 7 === 0 ? body.insertRow() : body.rows[body.rows.length - 1];
      var cell = element('button', 'ovcal-day');
      cell.type = 'button';
      cell.setAttribute('data-index', String(i));
      row.insertCell().appendChild(cell);
      view.cells.push(cell);
    }
    view.grid.addEventListener('click', function (event) {
      var cell = event.target.closest('.ovcal-day');
      if (cell) {
        pick(view.dates[parseInt(cell.getAttribute('data-index'), 10)]);
      }
    });
    view.grid.addEventListener('keydown', onGridKey);
    view.root.appendChild(head);
    view.root.appendChild(view.grid);
    view.root.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') {
        event.preventDefault();
        close(true);
      }
    });
  }

  function fillYears() {
    var range = yearRange();
    if (view.year.options.length === range[1] - range[0] + 1 && view.year.options[0].value === String(range[0])) {
      return;
    }
    view.year.textContent = '';
    for (var y = range[0]; y <= range[1]; y++) {
      view.year.appendChild(new Option(String(y), String(y)));
    }
  }

  // Shows the month of the date with the date as the focused day; moves the keyboard focus to it
  // when asked.
  function show(date, focusDay) {
    state.focus = clamp(date);
    fillYears();
    view.month.value = String(state.focus.month);
    view.year.value = String(state.focus.year);
    var first = makeDate(state.focus.year, state.focus.month, 1);
    var start = addDays(first, -((weekday(first) - agenda.firstDay + 7) % 7));
    for (var i = 0; i < 42; i++) {
      var date = addDays(start, i);
      var cell = view.cells[i];
      view.dates[i] = date;
      cell.textContent = String(date.day);
      cell.setAttribute('aria-label', agenda.weekdays[weekday(date)] + ', ' + date.day + ' ' +
                                          agenda.months[date.month - 1] + ' ' + date.year);
      cell.classList.toggle('ovcal-other', date.month !== state.focus.month);
      cell.classList.toggle('ovcal-today', sameDate(date, state.today));
      cell.classList.toggle('ovcal-picked', sameDate(date, state.picked));
      cell.setAttribute('aria-selected', sameDate(date, state.picked) ? 'true' : 'false');
      cell.tabIndex = sameDate(date, state.focus) ? 0 : -1;
      if (focusDay && sameDate(date, state.focus)) {
        cell.focus();
      }
    }
  }

  function onGridKey(event) {
    var date = state.focus;
    var week = (weekday(date) - agenda.firstDay + 7) % 7;
    var moves = {
      ArrowLeft: function () { return addDays(date, -1); },
      ArrowRight: function () { return addDays(date, 1); },
      ArrowUp: function () { return addDays(date, -7); },
      ArrowDown: function () { return addDays(date, 7); },
      Home: function () { return addDays(date, -week); },
      End: function () { return addDays(date, 6 - week); },
      PageUp: function () { return addMonths(date, event.shiftKey ? -12 : -1); },
      PageDown: function () { return addMonths(date, event.shiftKey ? 12 : 1); },
      t: function () { return state.today; },
      T: function () { return state.today; }
    };
    if (!moves.hasOwnProperty(event.key) || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    show(moves[event.key](), true);
  }

  // ---- Talking with the page ----

  function tell(message) {
    if (window.parent !== window) {
      window.parent.postMessage(message, '*');
    }
  }

  function open(message) {
    var now = new Date();
    state.today = {year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate()};
    state.order = message.order === 0 || message.order === 2 ? message.order : 1;
    state.shortYear = message.shortYear === true;
    state.picked = parse(message.value);
    view.root.hidden = false;
    show(state.picked || state.today, true);
  }

  function pick(date) {
    view.root.hidden = true;
    tell({ovCalendar: 'pick', value: format(date)});
  }

  function close(refocus) {
    if (!view.root.hidden) {
      view.root.hidden = true;
      tell({ovCalendar: 'close', refocus: refocus});
    }
  }

  window.addEventListener('message', function (event) {
    if (event.source === window.parent && event.data && event.data.ovCalendar === 'open') {
      open(event.data);
    }
  });
  // Leaving the calendar with the keyboard or the mouse closes it; a month or year list that opens
  // its choices keeps the focus in the calendar.
  window.addEventListener('blur', function () {
    setTimeout(function () {
      if (!document.hasFocus()) {
        close(false);
      }
    }, 0);
  });

  build();
})();
