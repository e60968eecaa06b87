#!/bin/sh
# Keeps the layers of src/ as ARCHITECTURE.md draws them: a folder never includes a header of a
# folder above it. Prints every offending include and fails when there is one.
src="$1"
status=0
check() { # folder, pattern of the folders it must not include
    if grep -rnE "#include \"($2)/" "$src/$1"; then
        status=1
    fi
}
check automation 'data|shared|control|reporter|filedialog|hyperlink'
check platform 'data|shared|control|reporter|filedialog|hyperlink'
check data 'shared|control|reporter|filedialog|hyperlink'
check shared 'control|reporter|filedialog|hyperlink'
check filedialog 'control|reporter'
check hyperlink 'control|reporter|filedialog'
check reporter 'control|filedialog'
exit $status
