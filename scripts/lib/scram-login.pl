#!/usr/bin/perl
# A password for a login made for one run, and the server's SCRAM-SHA-256
# verifier of it (RFC 5802, RFC 7677; as PostgreSQL stores it), so that the
# password itself never reaches the server's statements or its log.
#
#   scram-login.pl   the password on the first line, its verifier on the second
use strict;
use warnings;
use Digest::SHA qw(hmac_sha256 sha256);
use MIME::Base64 qw(encode_base64);

sub random_bytes {
    my ($n) = @_;
    open(my $r, '<:raw', '/dev/urandom') or die "scram-login: /dev/urandom: $!\n";
    my $got = read($r, my $bytes, $n);
    die "scram-login: /dev/urandom gave too little\n" unless defined $got && $got == $n;
    close $r;
    return $bytes;
}

# Letters and digits alone: nothing for SASLprep to change.
my @alphabet = ('A' .. 'Z', 'a' .. 'z', '0' .. '9');
my $password = join '', map { $alphabet[ord($_) % 62] } split //, random_bytes(32);
my $salt = random_bytes(16);
my $iterations = 4096;
my $u = hmac_sha256($salt . pack('N', 1), $password);
my $salted = $u;
for (2 .. $iterations) {
    $u = hmac_sha256($u, $password);
    $salted ^= $u;
}
my $stored = sha256(hmac_sha256('Client Key', $salted));
my $server = hmac_sha256('Server Key', $salted);
my $b64 = sub { encode_base64($_[0], '') };
print "$password\n";
print "SCRAM-SHA-256\$$iterations:", $b64->($salt), '$', $b64->($stored), ':', $b64->($server), "\n";
