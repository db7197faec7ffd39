// Whether the value is a number within the bounds that the range kind names: 1 the lowest only,
// 2 the highest only, 3 both; bounds included. The value is written in digits, with a sign, a
// decimal point or a decimal comma where needed, and blanks around it do not count. Date
// questions pass the year, month and day that DateToString gives, and their bounds in the same
// form. Anything else, the empty text included, is out of range.
function valid_range(value, kind, lowest, highest) {
  var text = String(value).replace(/^\s+|\s+$/g, '').replace(',', '.');
  if (!/^[+-]?(\d+(\.\d*)?|\.\d+)$/.test(text)) {
    return false;
  }
  var number = parseFloat(text);
  if ((kind == 1 || kind == 3) && number < Number(lowest)) {
    return false;
  }
  if ((kind == 2 || kind == 3) && number > Number(highest)) {
    return false;
  }
  return true;
}
