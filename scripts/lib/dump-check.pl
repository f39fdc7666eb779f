#!/usr/bin/perl
# Reads a plain SQL dump as psql would run it and passes only what pg_dump
# writes, refusing everything that would run anything but SQL as the role it
# is loaded as, or change what later sessions on the database run:
#   - psql's own commands other than pg_dump's three, each alone on its line
#     in pg_dump's form: \connect with one plain or double-quoted name,
#     \restrict and \unrestrict with one key of letters and digits (no back
#     quote, no variable, no "\\"); "\." only where it ends COPY's data;
#   - a psql variable (:name, :'name', :"name") outside quotes;
#   - RESET ROLE, SET ROLE, SET SESSION AUTHORIZATION, a set_config of
#     anything but the search path, a SET of the client encoding but UTF8 or
#     of standard_conforming_strings but on (either changes how the rest is
#     read);
#   - ALTER DATABASE, ALTER ROLE/USER/GROUP, CREATE OPERATOR (a schema's
#     dump holds none: they change what every later session compares with
#     and how it finds names);
#   - DO, CALL, WITH, VALUES, TABLE, EXECUTE, PREPARE, UPDATE, DELETE,
#     MERGE, an INSERT that selects, a COPY that is not pg_dump's COPY ...
#     FROM stdin, and a SELECT but pg_dump's one call of the server's own
#     set_config, setval or large-object functions with constants;
#   - a NUL byte (psql reads nothing of its line after it).
# Quotes ('', E'' where an identifier cannot go on, "", $tag$ where an
# identifier cannot go on), comments (--, nested /* */) and COPY ... FROM
# stdin's data are passed over as psql's own reader does.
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
my $bare = '';       # the statement so far with every quote's contents left out
my $line_no = 0;
# What an identifier or a keyword goes on with (psql's ident_cont).
my $ident = qr/[A-Za-z0-9_\$\x80-\xff]/;

sub refuse {
    my ($why) = @_;
    # What it quotes of the dump is shown as text, never as a terminal's commands.
    $why =~ s/([\x00-\x1f\x7f])/sprintf("\\x%02x", ord $1)/ge;
    $why =~ s/\xc2([\x80-\x9f])/sprintf("\\x%02x", ord $1)/ge;
    print "line $line_no: $why\n";
    exit 1;
}

# A name as pg_dump writes one: plain, or double-quoted with no back quote,
# colon or backslash.
my $name = qr/(?:[A-Za-z_][A-Za-z0-9_\$]*|"(?:[^"`:\\\n]|"")+")/;

# A constant as pg_dump writes one among a function's arguments.
my $constant = qr/(?:'(?:[^']|'')*'(?:::[a-z ]+)?|-?[0-9]+|true|false|NULL)/i;

sub statement_end {
    my $s = $statement;
    my $b = $bare;
    ($statement, $bare) = ('', '');
    $s =~ s/^\s+//;
    $b =~ s/^\s+//;
    $b =~ s/\s+$//;
    my $words = uc $b;
    $words =~ s/"//g;
    $words =~ s/\s+/ /g;
    my $head = $words;
    $head = substr($head, 0, 60) . '…' if length $head > 60;
    refuse("it changes the role it runs as ($head)")
        if $words =~ /^(RESET (ROLE|SESSION[ _]AUTHORIZATION|ALL)\b|SET (SESSION |LOCAL )?(ROLE|SESSION[ _]AUTHORIZATION)\b)/;
    refuse("it changes how psql reads the rest ($head)")
        if ($words =~ /^SET (SESSION |LOCAL )?(CLIENT_ENCODING|NAMES)\b/ && $s !~ /^SET\s+client_encoding\s*(=|TO)\s*'UTF8'\s*$/i)
        || ($words =~ /^SET (SESSION |LOCAL )?STANDARD_CONFORMING_STRINGS\b/
            && $s !~ /^SET\s+standard_conforming_strings\s*(=|TO)\s*'?on'?\s*$/i);
    refuse("it changes the database's or a role's settings ($head)")
        if $words =~ /^ALTER (DATABASE|ROLE|USER|GROUP)\b/;
    refuse("it makes an operator ($head)") if $words =~ /^CREATE (OR REPLACE )?OPERATOR\b/;
    # pg_dump runs no code of its own but the server's functions it names.
    refuse("it runs a block of code or a statement pg_dump never writes ($head)")
        if $words =~ /^(DO|CALL|WITH|VALUES|TABLE|EXECUTE|PREPARE|UPDATE|DELETE|MERGE|IMPORT|LOAD|LISTEN|NOTIFY)\b/
        || $words =~ /^\(/;
    refuse("it inserts what a query selects ($head)")
        if $words =~ /^INSERT\b/ && $words =~ /\b(SELECT|WITH|TABLE|EXECUTE)\b/;
    if ($words =~ /^SELECT\b/) {
        refuse("it calls a function that is not the server's own, or not with constants alone ($head)")
            unless $s =~ /^SELECT\s+pg_catalog\.(set_config|setval|lo_create|lo_open|lo_close|lowrite)\s*\(\s*
                          $constant(?:\s*,\s*$constant)*\s*\)\s*$/xs;
    }
    # pg_dump's one set_config: the search path emptied.
    while ($s =~ /set_config\s*\(\s*'([^']*)'/gi) {
        refuse("it sets $1 through set_config") unless lc $1 eq 'search_path';
    }
    refuse("it calls set_config other than with a quoted name")
        if $s =~ /set_config\s*\(\s*[^'\s]/i;
    return 0 unless $words =~ /^COPY\b/;
    refuse("it copies otherwise than pg_dump does, from its own data ($head)")
        unless $b =~ /^COPY\s+$name\.$name\s*(?:\((?:[^()]|"")*\))?\s+FROM\s+stdin$/is;
    return 1;
}

# pg_dump's own psql commands, each the whole of its line.
sub command_line {
    my ($line) = @_;
    return 1 if $line =~ /^\\(?:connect|c)[ \t]+$name[ \t]*\r?\n?$/;
    return 1 if $line =~ /^\\(?:restrict|unrestrict)[ \t]+[A-Za-z0-9]+[ \t]*\r?\n?$/;
    return 0;
}

while (my $line = <$in>) {
    ++$line_no;
    refuse("it holds a NUL byte") if index($line, "\0") >= 0;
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
                $bare .= "'";
                $state = '';
            } else {
                $statement .= substr($line, pos($line));
                last;
            }
        } elsif ($state eq '"') {
            if ($line =~ /\G((?:[^"]|"")*)"(?!")/gc) {
                $statement .= $1 . '"';
                $bare .= $1 . '"';
                $state = '';
            } else {
                $statement .= substr($line, pos($line));
                $bare .= substr($line, pos($line));
                last;
            }
        } elsif ($state eq '$') {
            if ($line =~ /\G(.*?)\Q$tag\E/gcs) {
                $statement .= $1 . $tag;
                $bare .= $tag;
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
                ($statement, $bare) = ("$statement ", "$bare ") if $state eq '';
            }
        } else {
            # Where an identifier or a keyword could go on, a quote or a
            # dollar sign is part of it or a token of its own, never the
            # start of an E string or of a dollar quote.
            my $in_word = $statement =~ /$ident\z/;
            if ($line =~ /\G--[^\n]*/gc) {
                next;
            } elsif ($line =~ /\G\/\*/gc) {
                ($state, $depth) = ('*', 1);
            } elsif (!$in_word && $line =~ /\G([eE])'/gc) {
                $statement .= "$1'";
                $bare .= "$1'";
                $state = "E'";
            } elsif ($line =~ /\G'/gc) {
                $statement .= "'";
                $bare .= "'";
                $state = "'";
            } elsif ($line =~ /\G"/gc) {
                $statement .= '"';
                $bare .= '"';
                $state = '"';
            } elsif (!$in_word && $line =~ /\G(\$(?:[A-Za-z_\x80-\xff][A-Za-z0-9_\x80-\xff]*)?\$)/gc) {
                $tag = $1;
                $statement .= $tag;
                $bare .= $tag;
                $state = '$';
            } elsif ($line =~ /\G::/gc) {
                $statement .= '::';
                $bare .= '::';
            } elsif ($line =~ /\G:(?=[A-Za-z_'"{])/gc) {
                refuse("it holds a psql variable");
            } elsif ($line =~ /\G\\/gc) {
                my ($command) = substr($line, pos($line)) =~ /^([A-Za-z]+|.?)/s;
                refuse("it holds psql's command \\$command")
                    unless $at_start && pos($line) == 1 && $command =~ /^(connect|c|restrict|unrestrict)$/;
                refuse("it holds psql's command \\$command other than in pg_dump's form, alone on its line")
                    unless command_line($line);
                last; # the command's arguments are the rest of its line
            } elsif ($line =~ /\G;/gc) {
                if (statement_end()) {
                    refuse("COPY's data does not begin on a line of its own") if substr($line, pos($line)) =~ /\S/;
                    $state = 'copy';
                    last;
                }
            } elsif ($line =~ /\G($ident+|[^-\/'"\$\\;:A-Za-z0-9_\x80-\xff]+|.)/gcs) {
                $statement .= $1;
                $bare .= $1;
            }
        }
    }
}
refuse("it ends inside a quote, a comment or COPY's data") if $state ne '';
# psql runs what stands after the last semicolon at the end too.
refuse("it ends with a COPY whose data is missing") if $bare =~ /\S/ && statement_end();
exit 0;
