# The program's identity, one source for the Linux program and the Windows
# build. The version is VERSION's, read by each top-level project().
set(TAVIX_PRODUCT_NAME "Tavix学习舱")
set(TAVIX_APP_ID "com.velmo.durvo.cabin")
set(TAVIX_PROGRAM_NAME "tavix-cabin")
