#!/usr/bin/perl
# One word for one thing: no text a user reads holds a word that the glossary at the top of
# messages.h retires (the words after "not:" on its lines). The texts are every string of
# messages.h and messages.cpp (adjacent literals joined, so that a word split across two is
# seen) and the readmes.
#   user_words.pl MESSAGES_H MESSAGES_CPP README...
# A retired word written in ASCII is a whole word: "host" is not found in "vq-host" or "hosts".
# A word is never found where ー follows it: フォルダ is retired, フォルダー is not.
use strict;
use utf8;
use warnings;
use open qw(:std :encoding(UTF-8));

my ($header, $source, @readmes) = @ARGV;
die "usage: user_words.pl MESSAGES_H MESSAGES_CPP README...\n" unless @readmes;
my $read = sub { local $/; open my $f, '<', $_[0] or die "$_[0]: $!\n"; scalar <$f> };

# The glossary: the comment lines "//   JAPANESE | ENGLISH[ | not: RETIRED, RETIRED]" between
# "// clang-format off" and "// clang-format on"; a line of another form is an error, so that
# no retired word is lost to a line the reader no longer understands.
my (@retired, $in_glossary, $entries);
for (split /\n/, $read->($header)) {
  if (m{^// clang-format (off|on)$}) {
    $in_glossary = $1 eq 'off';
    next;
  }
  next unless $in_glossary;
  m{^//   [^|]+ \| [^|]+(?: \| not: ([^|]+))?$} or die "$header: not a glossary line: $_\n";
  $entries++;
  push @retired, map { s/^\s+|\s+$//gr } split /,/, $1 if defined $1;
}
die "no glossary in $header\n" unless $entries && @retired;

# The texts: the string literals of the sources, comments and preprocessor lines aside.
my @texts;
for my $file ($header, $source) {
  my $code = join "\n", grep { !m{^\s*(//|#)} } split /\n/, $read->($file);
  while ($code =~ /((?:"(?:[^"\\]|\\.)*"\s*)+)/g) {
    my $run = $1;
    my $text = join '', $run =~ /"((?:[^"\\]|\\.)*)"/g;
    $text =~ s/\\n/\n/g;
    $text =~ s/\\(.)/$1/g;
    push @texts, [$file, $text];
  }
}
push @texts, map { [$_, $read->($_)] } @readmes;

my $failures = 0;
for my $word (@retired) {
  my $pattern = quotemeta $word;
  $pattern = "(?<![A-Za-z0-9_-])$pattern(?![A-Za-z0-9_])" if $word =~ /^[\x20-\x7E]+$/;
  for (@texts) {
    my ($file, $text) = @$_;
    while ($text =~ /$pattern(?!ー)/g) {
      my $at = substr($text, 0, pos($text)) =~ tr/\n//;
      my ($line) = (split /\n/, $text, -1)[$at];
      print "FAILED: $file: \"$word\", which the glossary retires: $line\n";
      $failures++;
    }
  }
}
print scalar(@retired), " retired words, ", scalar(@texts), " texts, $failures uses\n";
exit($failures ? 1 : 0);
