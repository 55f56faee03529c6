#!/usr/bin/env perl
# Rename data of the shape users keep: a header, then RECORDS records of sixteen fields in
# Shift_JIS with CR LF line ends, about 140 bytes each (30,000 records make some 4 MB). Field 0
# holds a unique 8-hex-digit key, the title is Japanese (kanji and katakana) with a number, field 7
# an 8-hex-digit checksum, field 13 a year the plug-in accepts. The same RECORDS always gives the
# same bytes.
#   user_rename_data.pl RECORDS > FILE
use strict;
use warnings;

my $records = shift // die "usage: $0 RECORDS\n";
binmode STDOUT;
# Shift_JIS words: 時計塔 (8E 9E 8C 76 93 83), 物語 (95 A8 8C EA), テスト (83 65 83 58 83 67),
# 冒険 (96 60 8C 9F), 迷宮 (96 C0 8B7B).
my @words = ("\x8E\x9E\x8C\x76\x93\x83", "\x95\xA8\x8C\xEA", "\x83\x65\x83\x58\x83\x67",
             "\x96\x60\x8C\x9F", "\x96\xC0\x8B\x7B");
my @makers = ("Quaver House", "Brindle Works", "Tamsin Digital", "Pell & Ory");
my @countries = qw(JP US FR DE KR NL ES);
print "key,title,maker,genre,players,media,version,checksum,size,disc,region,rating,notes,year,country,extra\r\n";
for my $i (0 .. $records - 1) {
  my $key = ($i * 2654435761 + 12345) % 4294967296;
  my $sum = ($i * 40503 + 7) % 4294967296;
  my $title = $words[$i % 5] . $words[($i / 5) % 5] . " " . ($i % 1000);
  printf "%08X,%s,%s,%s,%d,%s,%d.%d,%08x,%d,%d,%s,%d,%s,%d,%s,%d\r\n",
    $key, $title, $makers[$i % 4], "Puzzle", 1 + $i % 4, "CD-ROM", 1 + $i % 3, $i % 10, $sum,
    1000 + $i % 90000, 1 + $i % 2, "NTSC-J", $i % 5, "first edition boxed with its manual and map", 1980 + $i % 40,
    $countries[$i % 7], $i % 100;
}
