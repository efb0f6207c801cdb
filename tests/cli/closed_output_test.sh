#!/usr/bin/env bash
# The tool as a process: output that cannot be written ends the run with exit 1 and one error line,
# whether standard output is closed, a full disk, or a pipe whose reader has gone away.
set -u
xichen=$1
fail=0
check() { # name, exit code, stderr text
    local lines
    lines=$(printf '%s' "$3" | grep -c '^xichen: error: ')
    if [ "$2" -ne 1 ] || [ "$lines" -ne 1 ]; then
        echo "FAIL $1: exit $2, stderr: $3"
        fail=1
    fi
}
err=$("$xichen" terms 2024 2>&1 >&-); check "closed stdout" $? "$err"
err=$("$xichen" terms 2024 2>&1 >/dev/full); check "full disk" $? "$err"
err=$( { yes 2024-01-01 | head -n 200000 | "$xichen" lunar - --json 2>&3 | head -n 1 >/dev/null; exit "${PIPESTATUS[2]}"; } 3>&1); check "reader gone" $? "$err"
exit $fail
