// Whether at least one entry of the list is chosen.
function listbox_selected(list) {
  var options = list && list.options ? list.options : [];
  for (var i = 0; i < options.length; i++) {
    if (options[i].selected) {
      return true;
    }
  }
  return false;
}
