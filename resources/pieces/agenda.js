// The texts of the date picker and the first day of its weeks (0 Sunday, 1 Monday). Translate
// them here; the calendar (normal.js) reads nothing else of the survey's language.
var ovAgenda = {
  title: 'Choose a date',
  months: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
    'November', 'December'],
  weekdays: ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'],
  weekdaysShort: ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'],
  firstDay: 0,
  previousMonth: 'Previous month',
  nextMonth: 'Next month',
  month: 'Month',
  year: 'Year'
};
