#!/usr/bin/perl
# Holds the search's hot loops to their registers:
#   check_hot_loops.pl OBJDUMP OBJECT...
# For each instantiation of the hot loop (HotLoop<...>::Scan) in the objects of the vector
# layers, 32-bit or 64-bit, the steady loop is the shortest cycle through the loop's head (the
# earliest target of a jump backwards): the path of a step whose filter does not pass. That cycle
# may not touch the stack, by %esp or %rsp, or by %ebp or %rbp where the function makes it its
# frame pointer: no spill, no reload, no counter kept in memory.
#
# It prints each loop's steady cycle in instructions, so that a review sees what a change did to
# it. An object without a hot loop, or a loop whose head or cycle cannot be found, is a failure.
use strict;
use warnings;

my ($objdump, @objects) = @ARGV;
die "usage: check_hot_loops.pl OBJDUMP OBJECT...\n" unless $objdump && @objects;

my ($loops, $failures) = (0, 0);
for my $object (@objects) {
  my $layer = $object =~ /key_search_(sse2|avx2|avx512)\b/ ? $1 : 'unknown layer';
  my (%functions, $current);
  open(my $dump, '-|', $objdump, '-d', '--no-show-raw-insn', '-C', $object)
    or die "cannot run $objdump: $!\n";
  while (my $line = <$dump>) {
    if ($line =~ /^[0-9a-f]+ <(.*)>:$/) {
      $current = $1 =~ /HotLoop<.*>::Scan<(\w+), (\w+), (\w+), (\w+)>/ ? "$1 $2 $3 $4" : undef;
      $functions{$current} = [] if defined $current;
    } elsif (defined $current && $line =~ /^\s*([0-9a-f]+):\s*(.*?)\s*$/) {
      my ($address, $text) = (hex($1), $2);
      $text =~ s/\s*<.*$//;
      push @{$functions{$current}}, [$address, $text];
    }
  }
  close($dump);
  if (!%functions) {
    print "FAILED: $object holds no hot loop\n";
    $failures++;
    next;
  }
  for my $name (sort keys %functions) {
    $loops++;
    my @cycle = SteadyCycle($functions{$name});
    if (!@cycle) {
      print "FAILED: $layer Scan<$name>: no loop found\n";
      $failures++;
      next;
    }
    # The stack pointer always; the frame pointer where the function sets it up.
    my $frame = grep { $_->[1] =~ /^mov\s+%[er]sp,%[er]bp$/ } @{$functions{$name}};
    my $stack = $frame ? qr/\(%[er][sb]p[,)]/ : qr/\(%[er]sp[,)]/;
    my $written = $frame ? qr/,[^,]*\(%[er][sb]p[,)][^,]*$/ : qr/,[^,]*\(%[er]sp[,)][^,]*$/;
    my @reads = grep { $_->[1] =~ $stack && $_->[1] !~ $written } @cycle;
    my @writes = grep { $_->[1] =~ $written } @cycle;
    my $length = scalar(@cycle);
    if (@writes || @reads) {
      print "FAILED: $layer Scan<$name>: the loop of $length instructions reads the stack ",
            scalar(@reads), " times and writes it ", scalar(@writes), " times:\n";
      printf "    %x: %s\n", @$_ for @reads, @writes;
      $failures++;
    } else {
      print "$layer Scan<$name>: $length instructions a step, in registers\n";
    }
  }
}
print "$loops hot loops read\n";
print $failures ? "0 passed, $failures failed\n" : "1 passed, 0 failed\n";
exit($failures ? 1 : 0);

# The shortest cycle from the loop's head back to it, in instructions, in address order.
sub SteadyCycle {
  my ($instructions) = @_;
  my (%index, @next);
  $index{$instructions->[$_][0]} = $_ for 0 .. $#$instructions;
  my $head;
  for my $i (0 .. $#$instructions) {
    my ($address, $text) = @{$instructions->[$i]};
    my @to;
    if ($text =~ /^j\w+\s+([0-9a-f]+)$/ && exists $index{hex($1)}) {
      my $target = hex($1);
      push @to, $index{$target};
      $head = $index{$target} if $target < $address && (!defined $head || $index{$target} < $head);
    }
    push @to, $i + 1 if $text !~ /^(jmp|ret)/ && $i < $#$instructions;
    $next[$i] = \@to;
  }
  return () unless defined $head;
  my %from = map { $_ => $head } @{$next[$head]};
  my @queue = @{$next[$head]};
  while (@queue) {
    my $i = shift @queue;
    last if $i == $head;
    for my $n (@{$next[$i]}) {
      next if exists $from{$n};
      $from{$n} = $i;
      push @queue, $n;
    }
  }
  return () unless exists $from{$head};
  my @path = ($head);
  for (my $i = $from{$head}; $i != $head; $i = $from{$i}) { push @path, $i }
  return map { $instructions->[$_] } sort { $a <=> $b } @path;
}
