#!/usr/bin/env bash
# The signed build, as an IT department makes it with its own certificate: a throw-away
# self-signed code signing certificate made here, the installer and ZIP made from the deployed
# folder with it (LADOMER_SIGN_PKCS12, a password in LADOMER_SIGN_PASSWORD_FILE), and the
# signatures of the MSI and of the ladomer.exe in the MSI and in the ZIP verified by osslsigncode
# against that certificate. With an unsigned MSI, also checks that it carries no signature.
#   test-signing.sh <deployed folder> <scratch folder> [<unsigned msi>]
set -euo pipefail
(($# == 2 || $# == 3)) || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
deployed=$1 scratch=$2 unsigned=${3:-}
for tool in openssl osslsigncode msiextract unzip; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
rm -rf "$scratch"
mkdir -p "$scratch/key"
key=$scratch/key
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

openssl rand -hex 16 >"$key/password"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Ladomer test signing" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$key/key.pem" -out "$key/cert.pem" 2>"$key/openssl.log" ||
    { cat "$key/openssl.log"; echo "FAIL: making the certificate"; exit 1; }
openssl pkcs12 -export -inkey "$key/key.pem" -in "$key/cert.pem" -out "$key/signing.p12" \
    -passout file:"$key/password" 2>>"$key/openssl.log" ||
    { cat "$key/openssl.log"; echo "FAIL: packing the certificate"; exit 1; }
mapfile -t made < <(LADOMER_SIGN_PKCS12=$key/signing.p12 LADOMER_SIGN_PASSWORD_FILE=$key/password \
    "$here/make-installer.sh" "$deployed" "$scratch/out")
((${#made[@]} == 2)) || { echo "FAIL: no signed MSI and ZIP made"; exit 1; }

verify() { # <file> <what>
    osslsigncode verify -CAfile "$key/cert.pem" -in "$1" >"$scratch/verify.log" 2>&1 &&
        grep -q '^Signature verification: ok' "$scratch/verify.log" ||
        { cat "$scratch/verify.log"; fail "$2 is not signed with the given certificate"; }
}
verify "${made[0]}" "the MSI"
msiextract -C "$scratch/msi" "${made[0]}" >/dev/null
verify "$(find "$scratch/msi" -iname ladomer.exe | head -n 1)" "ladomer.exe in the MSI"
unzip -q "${made[1]}" -d "$scratch/zip"
verify "$(find "$scratch/zip" -iname ladomer.exe | head -n 1)" "ladomer.exe in the ZIP"
if [[ -n $unsigned ]] && osslsigncode verify -in "$unsigned" >/dev/null 2>&1; then
    fail "the build without a certificate is signed"
fi
rm -rf "$key"
((failures == 0)) || exit 1
echo "signed build: ok"
