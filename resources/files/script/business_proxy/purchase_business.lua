-- The recharge page.
print("the recharge page is shown")
