#!/usr/bin/perl
# Every sentence of vq-host says the same things in both languages: its English and Japanese
# texts use the same placeholders ({0}, {1}, ...), and a singular (English, or Japanese where it
# has one) uses none but those of its plural, never the one it spells out as "1". A translation that drops or renumbers an
# argument shows the wrong value, or none, only in the language the tests do not pin.
#   messages_agree.pl FILE...   (messages.h and messages.cpp)
use strict;
use warnings;

my $source = join '', map { local $/; open my $f, '<:encoding(UTF-8)', $_ or die "$_: $!"; <$f> } @ARGV;
my ($checked, $failures) = (0, 0);
while ($source =~ /(?:inline constexpr|const) Message (k\w+)\{(.*?)\};/gs) {
  my ($name, $body) = ($1, $2);
  # The fields in order: a run of adjacent string literals is a text, nullptr a text left out,
  # a number the argument counted.
  my (@texts, $counted);
  $counted = 0;
  while ($body =~ /\G\s*((?:"(?:[^"\\]|\\.)*"\s*)+|nullptr|\d+)\s*(?:,|$)/gc) {
    my $field = $1;
    if ($field eq 'nullptr') { push @texts, undef }
    elsif ($field =~ /^\d+$/) { $counted = $field }
    else { push @texts, join '', $field =~ /"((?:[^"\\]|\\.)*)"/g }
  }
  my ($en, $ja, $one, $ja_one) = @texts;
  next unless defined $ja;
  my $set = sub { join ',', sort { $a <=> $b } do { my %s = map { $_ => 1 } $_[0] =~ /\{(\d)\}/g; keys %s } };
  $checked++;
  if ($set->($en) ne $set->($ja)) {
    print "FAILED: $name: English uses {", $set->($en), "}, Japanese {", $set->($ja), "}\n";
    $failures++;
  }
  for my $singular ([$one, $en, 'English'], [$ja_one, $ja, 'Japanese']) {
    my ($text, $plural, $language) = @$singular;
    next unless defined $text;
    my %allowed = map { $_ => 1 } grep { $_ != $counted } split /,/, $set->($plural);
    my @stray = grep { !$allowed{$_} } split /,/, $set->($text);
    if (@stray) {
      print "FAILED: $name: the $language singular uses {", join(',', @stray), "}, which the plural does not or counts\n";
      $failures++;
    }
  }
}
print "$checked messages, $failures disagree\n";
die "no messages found\n" if $checked < 20;
exit($failures ? 1 : 0);
