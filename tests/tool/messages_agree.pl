#!/usr/bin/perl
# Every sentence of vq-host says the same things in both languages: its English and Japanese
# texts use the same placeholders ({0}, {1}, ...), and an English singular uses none but those of
# the plural, never the one it spells out as "1". A translation that drops or renumbers an
# argument shows the wrong value, or none, only in the language the tests do not pin.
#   messages_agree.pl FILE...   (messages.h and messages.cpp)
use strict;
use warnings;

my $source = join '', map { local $/; open my $f, '<:encoding(UTF-8)', $_ or die "$_: $!"; <$f> } @ARGV;
my ($checked, $failures) = (0, 0);
while ($source =~ /(?:inline constexpr|const) Message (k\w+)\{(.*?)\};/gs) {
  my ($name, $body) = ($1, $2);
  # The texts: runs of adjacent string literals, separated by commas.
  my @texts;
  for my $part (split /"\s*,\s*(?=")|"\s*,\s*(?=\d)/, $body) {
    my $text = join '', $part =~ /"((?:[^"\\]|\\.)*)/g;
    push @texts, $text if $part =~ /"/;
  }
  my $counted = $body =~ /,\s*(\d+)\s*$/ ? $1 : 0;
  my ($en, $ja, $one) = @texts;
  next unless defined $ja;
  my $set = sub { join ',', sort { $a <=> $b } do { my %s = map { $_ => 1 } $_[0] =~ /\{(\d)\}/g; keys %s } };
  $checked++;
  if ($set->($en) ne $set->($ja)) {
    print "FAILED: $name: English uses {", $set->($en), "}, Japanese {", $set->($ja), "}\n";
    $failures++;
  }
  if (defined $one) {
    my %allowed = map { $_ => 1 } grep { $_ != $counted } split /,/, $set->($en);
    my @stray = grep { !$allowed{$_} } split /,/, $set->($one);
    if (@stray) {
      print "FAILED: $name: the singular uses {", join(',', @stray), "}, which the plural does not or counts\n";
      $failures++;
    }
  }
}
print "$checked messages, $failures disagree\n";
die "no messages found\n" if $checked < 20;
exit($failures ? 1 : 0);
