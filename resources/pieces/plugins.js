// The page's side of the date picker, loaded by every survey page that holds a date question.
// A date question's button calls ovPopCalendar(field, order, shortYear) with its text field and
// the field's format pair (order 0 day first, 1 month first, 2 year first; shortYear true for a
// two-digit year). The calendar itself runs in the page's frame "gToday:normal:agenda.js"
// (resources/ipopeng.html, normal.js); the two sides talk by messages only, so the picker works
// wherever the page was opened from. The frame waits at the top left, out of sight, while closed.
var ovCalendarState = {field: null, open: false};

function ovCalendarFrame() {
  return document.getElementsByName('gToday:normal:agenda.js')[0] || null;
}

// Opens the calendar below the field (above it when the window has no room below) and moves the
// keyboard focus into it.
function ovPopCalendar(field, order, shortYear) {
  var frame = ovCalendarFrame();
  if (!frame || !frame.contentWindow || !field) {
    return false;
  }
  ovCalendarState.field = field;
  ovCalendarState.open = true;
  ovPlaceCalendar(frame, field);
  frame.contentWindow.focus();
  frame.contentWindow.postMessage({ovCalendar: 'open', value: String(field.value), order: order,
                                   shortYear: shortYear === true}, '*');
  return false;
}

function ovPlaceCalendar(frame, field) {
  var box = field.getBoundingClientRect();
  var width = frame.offsetWidth;
  var height = frame.offsetHeight;
  var viewWidth = document.documentElement.clientWidth;
  var viewHeight = document.documentElement.clientHeight;
  var x = Math.max(0, Math.min(box.left, viewWidth - width));
  var y = box.bottom + 2;
  if (y + height > viewHeight && box.top - height - 2 >= 0) {
    y = box.top - height - 2;
  }
  // The frame's offset parent may be any positioned box of the page: measure where the frame's
  // origin lands and correct by that.
  frame.style.left = '0px';
  frame.style.top = '0px';
  var origin = frame.getBoundingClientRect();
  frame.style.left = Math.round(x - origin.left) + 'px';
  frame.style.top = Math.round(y - origin.top) + 'px';
  frame.style.visibility = 'visible';
  // The frame's corners and shadow follow the calendar's card.
  frame.style.borderRadius = '10px';
  frame.style.boxShadow = '0 10px 28px rgba(15, 23, 42, 0.18), 0 2px 6px rgba(15, 23, 42, 0.08)';
}

function ovHideCalendar(refocus) {
  var frame = ovCalendarFrame();
  if (frame) {
    frame.style.left = '-500px';
    frame.style.top = '-500px';
    frame.style.visibility = 'hidden';
  }
  if (ovCalendarState.open && refocus && ovCalendarState.field) {
    ovCalendarState.field.focus();
  }
  ovCalendarState.open = false;
}

window.addEventListener('message', function (event) {
  var frame = ovCalendarFrame();
  var data = event.data;
  if (!frame || event.source !== frame.contentWindow || !data || !ovCalendarState.open) {
    return;
  }
  if (data.ovCalendar === 'pick' && ovCalendarState.field) {
    var field = ovCalendarState.field;
    field.value = String(data.value);
    field.dispatchEvent(new Event('input', {bubbles: true}));
    field.dispatchEvent(new Event('change', {bubbles: true}));
    ovHideCalendar(true);
  } else if (data.ovCalendar === 'close') {
    ovHideCalendar(data.refocus === true);
  }
});

// A click anywhere on the page closes the calendar.
document.addEventListener('mousedown', function (event) {
  if (ovCalendarState.open && event.target !== ovCalendarFrame()) {
    ovHideCalendar(false);
  }
});
