// Whether the value is a number within the bounds that the range kind names (ov_within). The
// value is written in digits, with a sign, a decimal point or a decimal comma where needed, and
// blanks around it do not count. Date questions pass the year, month and day that DateToString
// gives, and their bounds in the same form. Anything else, the empty text included, is out of
// range.
function valid_range(value, kind, lowest, highest) {
  var text = String(value).replace(/^\s+|\s+$/g, '').replace(',', '.');
  if (!/^[+-]?(\d+(\.\d*)?|\.\d+)$/.test(text)) {
    return false;
  }
  return ov_within(parseFloat(text), kind, lowest, highest);
}
