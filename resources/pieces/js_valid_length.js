// Whether the number of characters of the text lies within the bounds that the range kind names
// (ov_within). Characters are counted as the
// server receives the answer: a line break is two characters, a character outside the basic
// plane one. The empty text never passes: the question requires an answer.
function valid_length(text, kind, lowest, highest) {
  var value = String(text).replace(/\r\n|\r|\n/g, '\r\n');
  var length = 0;
  for (var i = 0; i < value.length; i++) {
    var code = value.charCodeAt(i);
    if (code < 0xDC00 || code > 0xDFFF) {
      length++;
    }
  }
  return length > 0 && ov_within(length, kind, lowest, highest);
}
