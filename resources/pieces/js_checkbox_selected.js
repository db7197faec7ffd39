// Whether at least one box is checked, the number of checked boxes lies within the bounds that
// the range kind names (ov_within) and, for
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
  if (count === 0 || !ov_within(count, kind, lowest, highest)) {
    return false;
  }
  if (withExtra == 1 && items[items.length - 1].checked && ov_blank(extra)) {
    return false;
  }
  return true;
}
