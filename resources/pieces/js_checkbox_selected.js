// Whether at least one box is checked, the number of checked boxes lies within the bounds that
// the range kind names (1 the lowest only, 2 the highest only, 3 both; bounds included) and, for
// a question with an other field (withExtra 1), whether that field holds more than blanks when
// the last box, to which it belongs, is checked.
function checkbox_selected(boxes, kind, lowest, highest, withExtra, extra) {
  var items = ov_items(boxes);
  var count = 0;
  for (var i = 0; i < items.length; i++) {
    if (items[i].checked) {
      count++;
    }
  }
  if (count === 0) {
    return false;
  }
  if ((kind == 1 || kind == 3) && count < Number(lowest)) {
    return false;
  }
  if ((kind == 2 || kind == 3) && count > Number(highest)) {
    return false;
  }
  if (withExtra == 1 && items[items.length - 1].checked && ov_blank(extra)) {
    return false;
  }
  return true;
}
