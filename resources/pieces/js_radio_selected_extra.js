// Whether a button of the radio group is chosen and, when it is the last one, to which the other
// field belongs, whether that field holds more than blanks.
function radio_selected_extra(group, extra) {
  var buttons = ov_items(group);
  for (var i = 0; i < buttons.length; i++) {
    if (buttons[i].checked) {
      return i < buttons.length - 1 || !ov_blank(extra);
    }
  }
  return false;
}
