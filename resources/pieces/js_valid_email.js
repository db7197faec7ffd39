// Whether the text is an e-mail address: a local part of at most 64 characters, "@" and a domain
// of at least two labels made of letters, digits and inner hyphens. Blanks around the address
// make it no address.
function valid_email(text) {
  var address = String(text);
  var at = address.lastIndexOf('@');
  if (at < 1 || at > 64 || address.length > 254) {
    return false;
  }
  var local = /^[A-Za-z0-9!#$%&'*+\/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+\/=?^_`{|}~-]+)*$/;
  var domain = /^([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$/;
  return local.test(address.substring(0, at)) && domain.test(address.substring(at + 1));
}
