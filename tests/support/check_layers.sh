#!/bin/sh
# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT
# Keeps the layers docs/ARCHITECTURE.md draws. In src/, a folder never includes a header of a
# folder above it, nor of a subsystem it does not use (the reporter writes reports and knows no
# file dialog). Above src/ sit the hosts, demo/ and the programs of tools/: siblings that share only
# tools/hostkit, so none includes another's sources. Prints every offending include and fails
# when there is one. $1: the project's source folder.
root="$1"
status=0
refuse() { # folder, pattern of the included paths it must not include
    if grep -rnE "#include \"($2)" "$root/$1"; then
        status=1
    fi
}
check() { # folder of src/, pattern of the folders it must not include
    refuse "src/$1" "($2)/"
}
check automation 'data|shared|reportengine|control|reporter|filedialog|hyperlink|api'
check platform 'data|shared|reportengine|control|reporter|filedialog|hyperlink|api'
check data 'shared|reportengine|control|reporter|filedialog|hyperlink|api'
check shared 'reportengine|control|reporter|filedialog|hyperlink|api'
# The report engine sits below the forms that edit a report and the doors that run one.
check reportengine 'control|reporter|filedialog|api'
check filedialog 'reportengine|control|reporter|api'
check hyperlink 'reportengine|control|reporter|filedialog|api'
check reporter 'control|filedialog|api'
check control 'api'
check api 'designer'
# The Designer plugin links the shared library: it sees only the installed headers.
check designer 'automation|platform|data|shared|reportengine|control|reporter|filedialog|hyperlink|api'

# The demo's headers are included by their bare names (its folder is on its include path).
demo=$(find "$root/demo" -name '*.h' -exec basename {} \; | sed 's/\./\\./g; s/$/"/' |
    paste -sd '|')
programs=$(find "$root/tools" -mindepth 1 -maxdepth 1 -type d ! -name hostkit \
    -exec basename {} \; | sort)
folders() { # the names on standard input as a pattern of folders
    sed 's|$|/|' | paste -sd '|'
}
refuse tools "demo/|$demo"
refuse demo "$(echo "$programs" | folders)"
refuse tools/hostkit "$(echo "$programs" | folders)"
for program in $programs; do
    refuse "tools/$program" "$(echo "$programs" | grep -vx "$program" | folders)"
done
# Hosts that load the library at run time link cvcom and the host kit only: of src/ they see
# the automation layer (and cvcom's share of platform/), never the library's internals.
for host in demo tools/hostkit tools/cvhost tools/cvregsvr; do
    refuse "$host" '(data|shared|reportengine|control|reporter|filedialog|hyperlink|api)/'
done
exit $status
