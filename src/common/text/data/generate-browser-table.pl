#!/usr/bin/perl
# Prints the high half (bytes 0x80-0xFF) of a single-byte encoding as web browsers read it, in the
# form of the other tables here: one line per byte, "{}" for a byte the encoding leaves undefined.
# The characters are those Debian's Chromium decodes each byte to (its TextDecoder, which follows
# the browsers' common encoding tables), so the program and the web survey read a page's bytes as
# the respondent's browser wrote them.
#   perl src/common/text/data/generate-browser-table.pl windows-1252 "Windows Latin 1"
use strict;
use warnings;
use charnames ();
use File::Temp ();

my ($label, $title) = @ARGV;
die "usage: $0 label Title\n" unless $title;
die "not a label: $label\n" unless $label =~ /\A[A-Za-z0-9_.:-]+\z/;

my $dir = File::Temp->newdir();
my $page = "$dir/table.html";
open my $out, '>', $page or die "$page: $!\n";
print $out <<"HTML";
<html><body><pre id="codes"></pre><script>
const decoder = new TextDecoder('$label', { fatal: false });
const codes = [decoder.encoding];
for (let byte = 0x80; byte <= 0xFF; byte++) {
  const text = decoder.decode(Uint8Array.of(byte));
  codes.push(text === '\\uFFFD' ? '-' : [...text].map((c) => c.codePointAt(0)).join('+'));
}
document.getElementById('codes').textContent = codes.join(' ');
</script></body></html>
HTML
close $out;

my $version = `chromium --version 2>/dev/null`;
chomp $version;
my $dom = `chromium --headless --no-sandbox --disable-gpu --user-data-dir=$dir/profile --dump-dom file://$page 2>/dev/null`;
my ($codes) = $dom =~ m{<pre id="codes">([^<]*)</pre>} or die "Chromium gave no table\n";
my ($name, @bytes) = split / /, $codes;
die "expected 128 bytes, got " . scalar(@bytes) . "\n" unless @bytes == 128;

print "// $title ($name): bytes 0x80-0xFF to Unicode as web browsers read them, one line\n";
print "// per byte; bytes below 0x80 are ASCII.\n";
print "// Source: the TextDecoder for \"$label\" of\n// $version.\n";
print "// Generated with: perl src/common/text/data/generate-browser-table.pl $label \"$title\"\n";
for my $i (0 .. 127) {
    my $byte = 0x80 + $i;
    if ($bytes[$i] eq '-') {
        printf "{}, // 0x%02X not defined\n", $byte;
        next;
    }
    my @points = split /\+/, $bytes[$i];
    die "byte $byte stands for more than one character\n" if @points != 1;
    my $point = $points[0];
    die "byte $byte stands for a character outside the first plane\n" if $point > 0xFFFF;
    my $char = charnames::viacode($point) // sprintf('U+%04X', $point);
    printf "{0x%04X}, // 0x%02X %s\n", $point, $byte, $char;
}
