// Whether at least one entry of the list is chosen and the number of chosen entries lies within
// the bounds that the range kind names (ov_within), as the server counts them.
function listbox_selected(list, kind, lowest, highest) {
  var options = list && list.options ? list.options : [];
  var count = 0;
  for (var i = 0; i < options.length; i++) {
    if (options[i].selected) {
      count++;
    }
  }
  return count > 0 && ov_within(count, kind, lowest, highest);
}
