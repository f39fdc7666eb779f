#!/usr/bin/perl
# Reads a plain SQL dump as psql would run it and refuses what pg_dump never
# writes and what would let it run as anyone but the role it is loaded as:
# psql's own commands other than \connect, \restrict and \unrestrict (and the
# "\." that ends COPY's data), and RESET ROLE, SET ROLE, SET SESSION
# AUTHORIZATION or a set_config of anything but the search path. Quotes
# ('', E'', "", $tag$), comments (--, nested /* */) and COPY ... FROM stdin's
# data are passed over as psql's own reader does.
#
#   dump-check.pl DUMP.sql   exit 0: nothing refused; 1: why on standard output
use strict;
use warnings;

my $file = shift or die "usage: dump-check.pl DUMP.sql\n";
open(my $in, '<:raw', $file) or do { print "cannot read $file: $!\n"; exit 1 };

my $state = '';      # '', "'", "E'", '"', '$' (dollar quote), '*' (comment), 'copy'
my $tag = '';        # the dollar quote's tag
my $depth = 0;       # nested comments
my $statement = '';  # the statement so far, quotes' contents as written
my $line_no = 0;

sub refuse {
    my ($why) = @_;
    print "line $line_no: $why\n";
    exit 1;
}

sub statement_end {
    my $s = $statement;
    $statement = '';
    $s =~ s/^\s+//;
    my $words = uc $s;
    $words =~ s/"//g;
    $words =~ s/\s+/ /g;
    refuse("it changes the role it runs as ($words)")
        if $words =~ /^(RESET (ROLE|SESSION[ _]AUTHORIZATION|ALL)\b|SET (SESSION |LOCAL )?(ROLE|SESSION[ _]AUTHORIZATION)\b)/;
    # pg_dump runs no code of its own but the server's functions it names.
    refuse("it runs a block of code ($1)") if $words =~ /^(DO|CALL)\b/;
    refuse("it calls a function that is not the server's own") if $words =~ /^SELECT\b/ && $words !~ /^SELECT PG_CATALOG\./;
    # pg_dump's one set_config: the search path emptied.
    while ($s =~ /set_config\s*\(\s*'([^']*)'/gi) {
        refuse("it sets $1 through set_config") unless lc $1 eq 'search_path';
    }
    refuse("it calls set_config other than with a quoted name")
        if $s =~ /set_config\s*\(\s*[^'\s]/i;
    return $s =~ /^COPY\s.*\sFROM\s+stdin\s*$/is;
}

while (my $line = <$in>) {
    ++$line_no;
    if ($state eq 'copy') {
        $state = '' if $line =~ /^\\\.\r?\n?$/;
        next;
    }
    my $at_start = $state eq '' && $statement !~ /\S/;
    pos($line) = 0;
    while (pos($line) < length $line) {
        if ($state eq "'" || $state eq "E'") {
            if ($state eq "E'" ? $line =~ /\G((?:[^'\\]|\\.|'')*)'(?!')/gcs : $line =~ /\G((?:[^']|'')*)'(?!')/gcs) {
                $statement .= $1 . "'";
                $state = '';
            } else {
                $statement .= substr($line, pos($line));
                last;
            }
        } elsif ($state eq '"') {
            if ($line =~ /\G((?:[^"]|"")*)"(?!")/gc) {
                $statement .= $1 . '"';
                $state = '';
            } else {
                $statement .= substr($line, pos($line));
                last;
            }
        } elsif ($state eq '$') {
            if ($line =~ /\G(.*?)\Q$tag\E/gcs) {
                $statement .= $1 . $tag;
                $state = '';
            } else {
                $statement .= substr($line, pos($line));
                last;
            }
        } elsif ($state eq '*') {
            if ($line =~ /\G(?:[^\/*]|\/(?!\*)|\*(?!\/))*/gc) {}
            if ($line =~ /\G\/\*/gc) {
                ++$depth;
            } elsif ($line =~ /\G\*\//gc) {
                $state = '' if --$depth == 0;
                $statement .= ' ' if $state eq '';
            }
        } else {
            if ($line =~ /\G--[^\n]*/gc) {
                next;
            } elsif ($line =~ /\G\/\*/gc) {
                ($state, $depth) = ('*', 1);
            } elsif ($line =~ /\G([eE])'/gc) {
                $statement .= "$1'";
                $state = "E'";
            } elsif ($line =~ /\G'/gc) {
                $statement .= "'";
                $state = "'";
            } elsif ($line =~ /\G"/gc) {
                $statement .= '"';
                $state = '"';
            } elsif ($statement !~ /[A-Za-z0-9_\x80-\xff]$/ && $line =~ /\G(\$(?:[A-Za-z_\x80-\xff][A-Za-z0-9_\x80-\xff]*)?\$)/gc) {
                $tag = $1;
                $statement .= $tag;
                $state = '$';
            } elsif ($line =~ /\G\\([A-Za-z]+|.)/gc) {
                my $command = $1;
                refuse("it holds psql's command \\$command")
                    unless $at_start && pos($line) == length($command) + 1 && $command =~ /^(connect|c|restrict|unrestrict)$/;
                last; # the command's arguments are the rest of its line
            } elsif ($line =~ /\G;/gc) {
                if (statement_end()) {
                    refuse("COPY's data does not begin on a line of its own") if substr($line, pos($line)) =~ /\S/;
                    $state = 'copy';
                    last;
                }
            } elsif ($line =~ /\G([^-\/'"\$\\;eE]+|.)/gcs) {
                $statement .= $1;
            }
        }
    }
}
refuse("it ends inside a quote, a comment or COPY's data") if $state ne '';
exit 0;
