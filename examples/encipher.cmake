# Enciphers IN into OUT with AES-128-CBC; key and IV are the same 16 bytes, read from KEY_FILE
# so the key never shows up on a logged command line.
file(READ ${KEY_FILE} key_hex)
execute_process(COMMAND ${OPENSSL} enc -aes-128-cbc -K ${key_hex} -iv ${key_hex} -in ${IN} -out ${OUT}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl could not encipher ${IN}")
endif()
