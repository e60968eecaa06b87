# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT

# bash completion for cvreport. The options are those of CvReportOptions, listed here by
# hand; cvreport_test completes "--" with this file and holds the list to the parser's.
_cvreport() {
    local cur prev words cword
    _init_completion || return

    case $prev in
        --app-path | --picture-folders)
            _filedir -d
            return
            ;;
        --logo | --signature)
            _filedir
            return
            ;;
        --color)
            COMPREPLY=($(compgen -W 'WHITE RED BLUE GREEN YELLOW GRAY SILVER MAROON FUCHSIA' \
                -- "${cur^^}"))
            return
            ;;
        --action)
            COMPREPLY=($(compgen -W '0 1 10 11' -- "$cur"))
            return
            ;;
        --connect | --sql | --per-page | --file | --title | --pictures | --header | \
            --footer | --notes | --website | --email | --field | --log | --company | \
            --query-timeout)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--connect --sql --app-path --per-page --file --title
            --action --color --pictures --picture-folders --header --footer --notes --logo
            --signature --website --email --field --log --company --query-timeout
            --forward-only --no-date --use-notes --notes-on-top --notes-at-bottom
            --all-pages --current-page --quiet --append --help' -- "$cur"))
    fi
} &&
    complete -F _cvreport cvreport
