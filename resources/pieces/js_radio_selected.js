// Whether a button of the radio group is chosen.
function radio_selected(group) {
  var buttons = ov_items(group);
  for (var i = 0; i < buttons.length; i++) {
    if (buttons[i].checked) {
      return true;
    }
  }
  return false;
}
