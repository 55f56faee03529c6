#!/usr/bin/perl
# Text laid out for a console: every line at most WIDTH columns as a console counts them, and no
# Japanese word broken across two lines.
#   console_lines.pl WIDTH [--verbatim REGEX] FILE...    ("-" reads standard input)
#
# Columns: an ASCII character or a half-width katakana takes one, every other character two, the
# most any console gives it (a Japanese console, code page 932, gives two to every character that
# Shift_JIS writes in two bytes, ～ and ¥ among them).
# A line runs on into the next one when that is not empty. The last character of the one and the
# first of the other (after its indentation) then sit inside one word when both are kanji, both
# katakana, both hiragana, or kanji then hiragana (開き|ます, 開|きます). (The script ranges are
# written out: Perl's \p{Han} also takes in the punctuation that Japanese shares, 。 and 、.)
# A line that matches --verbatim (a line vq-host shows, quoted whole) is left out of the width, and
# so are the lines right after it that are indented two spaces more (what vq-host shows of it on
# the lines below, quoted as it shows them).
use strict;
use warnings;
use open qw(:std :encoding(UTF-8));
use Encode qw(decode);

my $width = shift @ARGV;
die "usage: console_lines.pl WIDTH [--verbatim REGEX] FILE...\n" unless defined $width && $width =~ /^\d+$/;
my $verbatim;
if (@ARGV >= 2 && $ARGV[0] eq '--verbatim') {
  $verbatim = decode('UTF-8', (splice @ARGV, 0, 2)[1]);
}

sub columns {
  my $n = 0;
  $n += ($_ lt "\x{80}" || /[\x{FF61}-\x{FF9F}]/) ? 1 : 2 for split //, $_[0];
  return $n;
}
sub script {
  my ($c) = @_;
  return $c =~ /[\x{3400}-\x{4DBF}\x{4E00}-\x{9FFF}\x{3005}]/ ? 'C'
       : $c =~ /[\x{30A1}-\x{30FA}\x{30FC}]/ ? 'K'
       : $c =~ /[\x{3041}-\x{3096}]/ ? 'H' : '';
}

my ($lines, $failures) = (0, 0);
for my $file (@ARGV ? @ARGV : '-') {
  my $in;
  if ($file eq '-') {
    $in = \*STDIN;
  } else {
    open $in, '<', $file or die "$file: $!\n";
  }
  my ($last, $continues);
  while (my $line = <$in>) {
    $line =~ s/\r?\n$//;
    $line =~ s/^\x{FEFF}// if $. == 1;
    $lines++;
    my $wide = columns($line);
    my $quoted = defined $verbatim && $line =~ /$verbatim/;
    if ($quoted) {
      my ($indent) = $line =~ /^( *)/;
      $continues = qr/^ {@{[length($indent) + 2]}}\S/;
    } elsif (defined $continues && $line =~ $continues) {
      $quoted = 1;
    } else {
      undef $continues;
    }
    if ($wide > $width && !$quoted) {
      print "$file:$.: $wide columns, more than $width: $line\n";
      $failures++;
    }
    if (defined $last && $line =~ /^\s*(\S)/) {
      my $pair = script(substr($last, -1)) . script($1);
      if ($pair =~ /^(CC|KK|HH|CH)$/) {
        print "$file:$.: a word broken across two lines: $last|$line\n";
        $failures++;
      }
    }
    $last = length $line ? $line : undef;
  }
}
die "no lines read\n" unless $lines;
print "$lines lines, $failures too wide or broken inside a word\n";
exit($failures ? 1 : 0);
