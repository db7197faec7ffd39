#!/usr/bin/perl
# Prints the high half (bytes 0x80-0xFF) of a single-byte encoding that Perl's Encode module
# knows, in the form the encoding tables of src/common/data use: one line per byte with up to
# three UTF-16 code units, "{}" for a byte the encoding leaves undefined.
#   perl src/common/text/data/generate-table.pl MacArabic "Mac OS Arabic" ARABIC.TXT
use strict;
use warnings;
use Encode ();
use charnames ();

my ($encoding, $title, $vendorFile) = @ARGV;
die "usage: $0 PerlEncodingName Title VendorFile\n" unless $vendorFile;

print "// $title: bytes 0x80-0xFF to Unicode, one line per byte; bytes below 0x80 are ASCII.\n";
print "// Source: Apple's published mapping table $vendorFile, as carried by Perl's Encode module\n";
print "// (Encode $Encode::VERSION, encoding \"$encoding\", Debian 12 package libperl5.36).\n";
print "// Generated with: perl src/common/text/data/generate-table.pl $encoding \"$title\" $vendorFile\n";
for my $byte (0x80 .. 0xFF) {
    my $text = Encode::decode($encoding, chr($byte), Encode::FB_DEFAULT);
    my @codes = map { ord } split //, $text;
    if (@codes == 1 && $codes[0] == 0xFFFD) {
        printf "{}, // 0x%02X not defined\n", $byte;
        next;
    }
    die "more than three code points for byte $byte\n" if @codes > 3;
    my @names = map { charnames::viacode($_) // sprintf('U+%04X', $_) } @codes;
    printf "{%s}, // 0x%02X %s\n", join(', ', map { sprintf '0x%04X', $_ } @codes), $byte,
        join(' + ', @names);
}
