# write_standin_screen(start|exit file): a plain screen of the stored screens' layout, for a
# checkout without the art of data/artview/: the browser's labels and column headings on
# the start screen, a title on the exit screen.
function(write_standin_screen screen file)
    string(ASCII 27 esc)
    if(screen STREQUAL "start")
        set(text "${esc}[1;37m${esc}[2;5Hartview${esc}[14;5H${esc}[0;37mThe art browser${esc}[16;5HDrive/Directory:${esc}[17;5HFile${esc}[17;19HTitle${esc}[17;56HAuthor")
    else()
        set(text "${esc}[1;37m${esc}[2;5Hartview${esc}[0;37m${esc}[4;5HThanks for looking.")
    endif()
    file(WRITE ${file} "${text}")
endfunction()
